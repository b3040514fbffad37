#pragma once
// "Vozurur.Moving": a platform carried back and forth between two points.
#include "Engine/Actor/core_Actor.h"
#include "Tier0/Math/math_Vector3.h"
#include "Vozurur/Classes/voz_GameClass.h"

namespace Phys {
class RigidBody2D;
}

namespace Vozurur {

class Moving : public Core::Actor
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Moving";

    // One reference for the caller.
    static Moving* Create();

    Phys::RigidBody2D* m_pBody = nullptr;      // the owner's first collider body; not owned
    Math::Vector3 m_vStart = Math::Vector3(0.0f, 0.0f, 0.0f); // "Start": one end of the path, world units
    Math::Vector3 m_vEnd = Math::Vector3(0.0f, 0.0f, 0.0f);   // "End": the other end, world units
    float m_fDuration = 1.0f;                  // "Duration": seconds for one way; never 0

protected:
    Moving();
    ~Moving() override = default;
};

// "Start", "End" (vectors) and "Duration" (float), in that order.
class FClass_Moving : public GameClass<Moving>
{
public:
    FClass_Moving();
};

} // namespace Vozurur
