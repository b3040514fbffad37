#pragma once
// A walking creature's body: a box that never turns, standing on two feet that
// alone touch the ground and tell whether it is in the air.
#include "Engine/Physics/phys_RigidBody2D.h"

namespace Phys {

class Character
{
public:
    virtual ~Character() = default;
};

class Character2D : public Character
{
public:
    ~Character2D() override = default;

    // The user data of the character's body, so contacts and ray hits carry it.
    virtual void* GetUserData() const = 0;
    virtual void SetUserData(void* pUserData) = 0;

    virtual void SetPosition(const Math::Vector3& position) = 0;
    virtual void SetOrientation(const Math::Quaternion& orientation) = 0;
    virtual void SetTransform(const Math::Vector3& position, const Math::Quaternion& orientation) = 0;
    virtual const Math::Vector3& GetPosition() const = 0;
    virtual const Math::Quaternion& GetOrientation() const = 0;
    virtual void GetTransform(Math::Vector3& position, Math::Quaternion& orientation) const = 0;
    virtual void GetTouchingBodies(BodySet& bodies) const = 0;
    // Owned by the character.
    virtual RigidBody2D* GetRigidBody() = 0;
    // Friction of the feet; the box keeps none so walls never hold the character.
    virtual void SetFriction(float fFriction) = 0;
    virtual void SetLinearVelocity(const Math::Vector3& velocity) = 0;
    virtual Math::Vector3 GetLinearVelocity() const = 0;
    virtual void ApplyForce(const Math::Vector3& force) = 0;
    virtual void ApplyImpulse(const Math::Vector3& impulse) = 0;
    // As seen before the last step: no enabled, touching foot contact with a solid fixture.
    virtual bool IsInAir() const = 0;
    virtual float GetGravityScale() const = 0;
    virtual void SetGravityScale(float fScale) = 0;
    // Keeps a held jump rising step by step rather than frame by frame: every
    // world step that begins while the character rises, within fSeconds of
    // world time from now, begins at the vertical speed fSpeed. A step that
    // begins without rising, or ReleaseRise, ends the hold.
    virtual void HoldRise(float fSpeed, float fSeconds) = 0;
    virtual void ReleaseRise() = 0;
};

} // namespace Phys
