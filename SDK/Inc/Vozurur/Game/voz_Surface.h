#pragma once
// Surface types: the integer word of a body's material, copied from the
// "SurfaceType" of the collider that made the body. Only the game reads them.
#include "Engine/Physics/phys_Material.h"
#include "Engine/Physics/phys_RigidBody2D.h"

namespace Vozurur {

enum Surface : u32
{
    SURFACE_NONE = 0,        // characters and everything content leaves unmarked
    SURFACE_GROUND = 1,      // level geometry
    SURFACE_ONE_WAY = 2,     // a platform that carries from above only
    SURFACE_HIDDEN_ROOM = 8, // the floor of a hidden room
};

// The surface type of a body; 0 for null, for bodies without a material and
// for bodies that are no rigid bodies.
inline u32 SurfaceTypeOf(const Phys::PhysicsBody* pBody)
{
    Phys::RigidBody2D* const body = dynamic_cast<Phys::RigidBody2D*>(const_cast<Phys::PhysicsBody*>(pBody));
    const Phys::Material* const material = body ? body->GetMaterial() : nullptr;
    return material ? material->m_nSurfaceType : SURFACE_NONE;
}

// What walkers stand on and turn at.
inline bool IsWalkerGround(u32 nSurface)
{
    return nSurface == SURFACE_GROUND || nSurface == SURFACE_ONE_WAY || nSurface == SURFACE_HIDDEN_ROOM;
}

} // namespace Vozurur
