#pragma once
// Base of everything a physics device reports as a body. Handles are looked up
// by address; sets of them (contacts, touching bodies) walk in the order the
// bodies were made, so what a walk does first never depends on where a body
// lies in memory.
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
    // Bodies made later answer more: the order they were made in, never reused.
    u64 GetMadeOrder() const { return m_nMadeOrder; }

protected:
    PhysicsBody() : m_nBodyKind(BODY_STATIC), m_pUserData(nullptr), m_nMadeOrder(NextMadeOrder()) {}

    u32 m_nBodyKind;
    void* m_pUserData;

private:
    static u64 NextMadeOrder();

    const u64 m_nMadeOrder;
};

// Bodies in the order they were made (a null handle first).
struct BodyMadeOrder
{
    bool operator()(const PhysicsBody* a, const PhysicsBody* b) const
    {
        return a && b ? a->GetMadeOrder() < b->GetMadeOrder() : !a && b;
    }
};

class RigidBody : public PhysicsBody
{
};

} // namespace Phys
