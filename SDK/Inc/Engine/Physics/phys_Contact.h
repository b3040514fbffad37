#pragma once
// Handle of one contact between two bodies, or of none.
namespace Phys {

class PhysicsBody;

class Contact
{
public:
    virtual ~Contact() = default;
};

class Contact2D : public Contact
{
public:
    ~Contact2D() override = default;

    // Null when the handle holds no contact.
    virtual PhysicsBody* GetBodyA() const = 0;
    virtual PhysicsBody* GetBodyB() const = 0;
    // Moves to the next contact (an iterator) or lets go of the one held.
    virtual void Next() = 0;
    virtual bool IsValid() const = 0;
    // A contact disabled while it is about to be solved lets the bodies pass
    // through each other for the current step only.
    virtual void SetEnabled(bool bEnabled) = 0;
    virtual bool IsEnabled() const = 0;
};

} // namespace Phys
