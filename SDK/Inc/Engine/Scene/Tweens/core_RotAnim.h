#pragma once
// Rotation tweens of the target node: turning by a rate about an axis
// (RotByAnim) or about Z (RotByAnim2) every tick, and turning between two
// angles about Z (RotToAnim2, eased).
#include "Engine/Scene/Tweens/core_RangeAnim.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

class RotByAnim : public Animation
{
public:
    // "RotByAnim": fSpeed radians per second about the axis, in local space; one reference.
    static RotByAnim* create(const Math::Vector3& axis, float fSpeed, float fDuration);
    Animation* clone() const override;
    // The same with the speed negated.
    Animation* reverse() const override;

protected:
    RotByAnim(const Math::Vector3& axis, float fSpeed, float fDuration);
    ~RotByAnim() override = default;
    void apply(float fFrameTime) override;

private:
    Math::Vector3 m_vAxis;
    float m_fSpeed; // radians per second
};

class RotByAnim2 : public Animation
{
public:
    // "RotByAnim2": fSpeed radians per second about Z, applied before the
    // node's orientation; one reference.
    static RotByAnim2* create(float fSpeed, float fDuration);
    Animation* clone() const override;
    Animation* reverse() const override;

protected:
    RotByAnim2(float fSpeed, float fDuration);
    ~RotByAnim2() override = default;
    void apply(float fFrameTime) override;

private:
    float m_fSpeed; // radians per second
};

class RotToAnim2 : public RangeAnim<float>
{
public:
    // "RotToAnim2": from one angle about Z to another (radians), by slerp; the
    // straight run may take the long way, a cycle takes the short one. One reference.
    static RotToAnim2* create(float fFrom, float fTo, bool bCycle, float fDuration);

protected:
    RotToAnim2(float fFrom, float fTo, bool bCycle, float fDuration);
    ~RotToAnim2() override = default;
    void apply(float fFrameTime) override;
    RangeAnim* make(const float& from, const float& to) const override;
};

} // namespace Core
