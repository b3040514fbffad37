#pragma once
// "Vozurur.Arrow": a projectile that flies straight until it touches the hero
// or a wall.
#include "Engine/Actor/core_Actor.h"
#include "Tier0/Math/math_Vector3.h"
#include "Vozurur/Classes/voz_GameClass.h"

namespace Phys {
class RigidBody2D;
}

namespace Vozurur {

class Arrow : public Core::Actor
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Arrow";

    // One reference for the caller.
    static Arrow* Create();

    Phys::RigidBody2D* m_pBody = nullptr;                        // the owner's first collider body; not owned
    Math::Vector3 m_vVelocity = Math::Vector3(0.0f, 0.0f, 0.0f); // physics units per second, set by the shooter
    u32 m_nDamage = 1;                                           // carried to the hero; the shooter sets it

protected:
    Arrow();
    ~Arrow() override = default;
};

class FClass_Arrow : public GameClass<Arrow>
{
};

} // namespace Vozurur
