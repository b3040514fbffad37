// Tweens that move, scale and turn a node. Each writer marks the node dirty,
// as every writer of a local transform does.
#include "Engine/Scene/Tweens/core_AccelToAnim.h"
#include "Engine/Scene/Tweens/core_MoveToAnim.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/Tweens/core_RotAnim.h"
#include "Engine/Scene/Tweens/core_ScaleToAnim.h"

namespace Core {

namespace {

Node* TargetNode(Animatable* target)
{
    return dynamic_cast<Node*>(target);
}

} // namespace

// ---- move-to ------------------------------------------------------------------------

MoveToAnim::MoveToAnim(const Math::Vector3& from, const Math::Vector3& to, bool bCycle, float fDuration)
    : RangeAnim("MoveToAnim", from, to, bCycle, fDuration, true)
{
}

MoveToAnim* MoveToAnim::create(const Math::Vector3& from, const Math::Vector3& to, bool bCycle, float fDuration)
{
    return new MoveToAnim(from, to, bCycle, fDuration);
}

RangeAnim<Math::Vector3>* MoveToAnim::make(const Math::Vector3& from, const Math::Vector3& to) const
{
    return create(from, to, m_bCycle, m_fEndTime);
}

void MoveToAnim::apply(float)
{
    if (Node* const node = TargetNode(m_pTarget)) {
        node->setPosition(currentValue());
        node->markTransformDirty();
    }
}

// ---- scale-to -----------------------------------------------------------------------

ScaleToAnim::ScaleToAnim(const Math::Vector3& from, const Math::Vector3& to, bool bCycle, float fDuration)
    : RangeAnim("ScaleToAnim", from, to, bCycle, fDuration, true)
{
}

ScaleToAnim* ScaleToAnim::create(const Math::Vector3& from, const Math::Vector3& to, bool bCycle, float fDuration)
{
    return new ScaleToAnim(from, to, bCycle, fDuration);
}

RangeAnim<Math::Vector3>* ScaleToAnim::make(const Math::Vector3& from, const Math::Vector3& to) const
{
    return create(from, to, m_bCycle, m_fEndTime);
}

void ScaleToAnim::apply(float)
{
    if (Node* const node = TargetNode(m_pTarget)) {
        node->setScale(currentValue());
        node->markTransformDirty();
    }
}

// ---- accel-to -----------------------------------------------------------------------

AccelToAnim::AccelToAnim(const Math::Vector3& from, const Math::Vector3& to, const Math::Vector3& velocity,
                         float fDuration)
    : m_vFrom(from), m_vTo(to), m_vVelocity(velocity)
{
    m_TypeName = "AccelToAnim";
    setTimeRange(0.0f, fDuration);
    // Reaches `to` at the end: to = from + v T + a T^2 / 2.
    if (fDuration > 0.0f)
        m_vAcceleration = (to - from - velocity * fDuration) * (2.0f / (fDuration * fDuration));
}

AccelToAnim* AccelToAnim::create(const Math::Vector3& from, const Math::Vector3& to, const Math::Vector3& velocity,
                                 float fDuration)
{
    return new AccelToAnim(from, to, velocity, fDuration);
}

void AccelToAnim::apply(float)
{
    Node* const node = TargetNode(m_pTarget);
    if (!node)
        return;
    const float s = m_nEasingMode != EASE_LINEAR ? getModifiedTime() : m_fCurrentTime;
    node->setPosition(m_vFrom + m_vVelocity * s + m_vAcceleration * (s * s * 0.5f));
    node->markTransformDirty();
}

// ---- rot-by -------------------------------------------------------------------------

RotByAnim::RotByAnim(const Math::Vector3& axis, float fSpeed, float fDuration) : m_vAxis(axis), m_fSpeed(fSpeed)
{
    m_TypeName = "RotByAnim";
    setTimeRange(0.0f, fDuration);
}

RotByAnim* RotByAnim::create(const Math::Vector3& axis, float fSpeed, float fDuration)
{
    return new RotByAnim(axis, fSpeed, fDuration);
}

Animation* RotByAnim::clone() const
{
    return create(m_vAxis, m_fSpeed, m_fEndTime);
}

Animation* RotByAnim::reverse() const
{
    return create(m_vAxis, -m_fSpeed, m_fEndTime);
}

void RotByAnim::apply(float fFrameTime)
{
    if (Node* const node = TargetNode(m_pTarget)) {
        node->rotate(Math::Quaternion(m_fSpeed * fFrameTime, m_vAxis), Node::TS_LOCAL);
        node->markTransformDirty();
    }
}

// ---- rot-by-2 -----------------------------------------------------------------------

RotByAnim2::RotByAnim2(float fSpeed, float fDuration) : m_fSpeed(fSpeed)
{
    m_TypeName = "RotByAnim2";
    setTimeRange(0.0f, fDuration);
}

RotByAnim2* RotByAnim2::create(float fSpeed, float fDuration)
{
    return new RotByAnim2(fSpeed, fDuration);
}

Animation* RotByAnim2::clone() const
{
    return create(m_fSpeed, m_fEndTime);
}

Animation* RotByAnim2::reverse() const
{
    return create(-m_fSpeed, m_fEndTime);
}

void RotByAnim2::apply(float fFrameTime)
{
    if (Node* const node = TargetNode(m_pTarget)) {
        node->setOrientation(Math::Quaternion(m_fSpeed * fFrameTime, Math::Vector3::UNIT_Z) * node->getOrientation());
        node->markTransformDirty();
    }
}

// ---- rot-to-2 -----------------------------------------------------------------------

RotToAnim2::RotToAnim2(float fFrom, float fTo, bool bCycle, float fDuration)
    : RangeAnim("RotToAnim2", fFrom, fTo, bCycle, fDuration, true)
{
}

RotToAnim2* RotToAnim2::create(float fFrom, float fTo, bool bCycle, float fDuration)
{
    return new RotToAnim2(fFrom, fTo, bCycle, fDuration);
}

RangeAnim<float>* RotToAnim2::make(const float& from, const float& to) const
{
    return create(from, to, m_bCycle, m_fEndTime);
}

void RotToAnim2::apply(float)
{
    Node* const node = TargetNode(m_pTarget);
    if (!node)
        return;
    bool bBack = false;
    const float u = progress(bBack);
    const Math::Quaternion from(m_From, Math::Vector3::UNIT_Z);
    const Math::Quaternion to(m_To, Math::Vector3::UNIT_Z);
    node->setOrientation(bBack ? Math::Quaternion::slerp(to, from, u, true)
                               : Math::Quaternion::slerp(from, to, u, m_bCycle));
    node->markTransformDirty();
}

} // namespace Core
