#pragma once
// Base of everything a physics device reports as a body. Handles are compared by
// address: contacts, ray hits and the scene's body maps all key on them.
#include "Tier0/Utils/util_Types.h"

namespace Phys {

enum BodyKind : u32
{
    BODY_STATIC = 0,
    BODY_DYNAMIC = 1, // moved by forces, with a positive mass
    BODY_KINEMATIC = 2,
};

class PhysicsBody
{
public:
    virtual ~PhysicsBody() = default;

    u32 GetBodyKind() const { return m_nBodyKind; }
    // The owner's actor (or whatever the creator put there); not owned.
    void* GetUserData() const { return m_pUserData; }
    void SetUserData(void* pUserData) { m_pUserData = pUserData; }

protected:
    PhysicsBody() : m_nBodyKind(BODY_STATIC), m_pUserData(nullptr) {}

    u32 m_nBodyKind;
    void* m_pUserData;
};

class RigidBody : public PhysicsBody
{
};

} // namespace Phys
