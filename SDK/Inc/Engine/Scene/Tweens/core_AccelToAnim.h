#pragma once
// The target node's local position under constant acceleration: from + v s +
// a s^2 / 2 at time s, with the acceleration chosen so that it reaches `to` at
// the end. Eased when an easing mode is set. No clone or reverse.
#include "Engine/Scene/core_Animation.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

class AccelToAnim : public Animation
{
public:
    // "AccelToAnim", one reference. A duration of 0 gives no acceleration.
    static AccelToAnim* create(const Math::Vector3& from, const Math::Vector3& to, const Math::Vector3& velocity,
                               float fDuration);

    const Math::Vector3& getAcceleration() const { return m_vAcceleration; }

protected:
    AccelToAnim(const Math::Vector3& from, const Math::Vector3& to, const Math::Vector3& velocity, float fDuration);
    ~AccelToAnim() override = default;
    void apply(float fFrameTime) override;

private:
    Math::Vector3 m_vFrom;
    Math::Vector3 m_vTo;
    Math::Vector3 m_vVelocity;     // initial velocity, units per second
    Math::Vector3 m_vAcceleration; // 2 (to - from - v T) / T^2, units per second squared
};

} // namespace Core
