#pragma once
// Base of the tweens that take a value from one end point to another over
// their duration: straight, or there and back when cycling (from → to in the
// first half, to → from in the second). Eased tweens bend the straight run with
// the animation's easing curve; cycling ignores the curve.
#include "Engine/Scene/core_Animation.h"

namespace Core {

template <class T> class RangeAnim : public Animation
{
public:
    const T& getFrom() const { return m_From; }
    const T& getTo() const { return m_To; }
    bool isCycle() const { return m_bCycle; }

    // The same tween; an eased straight one keeps its easing.
    Animation* clone() const override { return withEasing(make(m_From, m_To)); }
    // The end points swapped; an eased straight one keeps its easing.
    Animation* reverse() const override { return withEasing(make(m_To, m_From)); }

protected:
    // Start time 0, end time the duration.
    RangeAnim(const char* typeName, const T& from, const T& to, bool bCycle, float fDuration, bool bEased)
        : m_From(from), m_To(to), m_bCycle(bCycle), m_bEased(bEased)
    {
        m_TypeName = typeName;
        setTimeRange(0.0f, fDuration);
    }

    // How far the current time stands along from → to, or along to → from when
    // bBack comes back set. A duration of 0 counts as the end.
    float progress(bool& bBack)
    {
        const float fDuration = m_fEndTime;
        if (m_bCycle) {
            const float fHalf = fDuration * 0.5f;
            bBack = !(fHalf > 0.0f) || m_fCurrentTime > fHalf;
            if (!(fHalf > 0.0f))
                return 1.0f;
            return bBack ? (m_fCurrentTime - fHalf) / fHalf : m_fCurrentTime / fHalf;
        }
        bBack = false;
        if (!(fDuration > 0.0f))
            return 1.0f;
        const float fTime = m_bEased && m_nEasingMode != EASE_LINEAR ? getModifiedTime() : m_fCurrentTime;
        return fTime / fDuration;
    }

    // The value for the current time.
    T currentValue()
    {
        bool bBack = false;
        const float u = progress(bBack);
        return bBack ? m_To + (m_From - m_To) * u : m_From + (m_To - m_From) * u;
    }

    // A new tween of the same class and settings between these end points.
    virtual RangeAnim* make(const T& from, const T& to) const = 0;

    RangeAnim* withEasing(RangeAnim* animation) const
    {
        if (m_bEased && !m_bCycle)
            animation->copyModifier(*this);
        return animation;
    }

    T m_From;      // first end point
    T m_To;        // second end point
    bool m_bCycle; // there and back
    bool m_bEased; // the straight run follows the easing curve

    ~RangeAnim() override = default;
};

} // namespace Core
