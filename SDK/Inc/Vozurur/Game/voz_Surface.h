#pragma once
// The surface type a body's material carries (its collider's "SurfaceType"):
// the game alone gives the numbers a meaning.
#include "Engine/Physics/phys_Material.h"
#include "Engine/Physics/phys_RigidBody2D.h"

namespace Vozurur {

// 0 for a null body or one without a material. Every body the game's
// physics device reports is a 2D rigid body.
inline u32 SurfaceTypeOf(Phys::PhysicsBody* pBody)
{
    Phys::RigidBody2D* const body = static_cast<Phys::RigidBody2D*>(pBody);
    const Phys::Material* const material = body ? body->GetMaterial() : nullptr;
    return material ? material->m_nSurfaceType : 0;
}

} // namespace Vozurur
