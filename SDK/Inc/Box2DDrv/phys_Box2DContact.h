#pragma once
// Contact handles of the driver: the one handed to the game's pre-solve filter,
// and the iterator over the world's touching contacts.
#include "Engine/Physics/phys_Contact.h"

class b2Contact;

namespace Box2d {

class Box2DContact : public Phys::Contact2D
{
public:
    Box2DContact() : m_pContact(nullptr) {}

    // The wrappers of the bodies of fixture A and B.
    Phys::PhysicsBody* GetBodyA() const override;
    Phys::PhysicsBody* GetBodyB() const override;
    // Lets go of the contact.
    void Next() override { m_pContact = nullptr; }
    bool IsValid() const override { return m_pContact != nullptr; }
    void SetEnabled(bool bEnabled) override;
    bool IsEnabled() const override;

    void Hold(b2Contact* pContact) { m_pContact = pContact; }
    b2Contact* GetLibraryContact() const { return m_pContact; }

protected:
    b2Contact* m_pContact;
};

// Walks the touching contacts of the world whose fixtures both carry no user
// data (so a character's feet are left out).
class Box2DContact2 : public Box2DContact
{
public:
    // Moves to the first such contact from pContact on, following the world's list.
    void SetNext(b2Contact* pContact);
    void Next() override;
    // Contacts are only read through the iterator.
    void SetEnabled(bool) override {}
};

} // namespace Box2d
