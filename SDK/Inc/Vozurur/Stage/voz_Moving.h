#pragma once
// "Vozurur.Moving": a platform carried back and forth between two points at a
// constant speed. It sets its body moving once and turns it when it has gone
// past an end; the physics step moves it in between, so the body must keep its
// velocity (a kinematic collider).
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

    // Places the collider's body at the start and sets it off towards the end.
    // Without a body, or with a duration of 0, the platform stays and never ticks.
    void start() override;
    // The node follows the body; past either end the body heads back.
    void update(float fFrameTime) override;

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
