// Tweens of colour, lightness and progress: fades, colour ranges, lightness
// ranges and progress-bar fills.
#include "Engine/Scene/Tweens/core_ColorRangeAnim.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/Tweens/core_FadeAnim.h"
#include "Engine/Scene/Tweens/core_LightnessAnim.h"
#include "Engine/Scene/Tweens/core_ProgressProtocal.h"
#include "Engine/Scene/Tweens/core_ProgressToAnim.h"
#include "Engine/Scene/Tweens/core_RGBAProtocal.h"

namespace Core {

// ---- fades ------------------------------------------------------------------------

FadeAnim::FadeAnim(const char* typeName, bool bOut, float fDuration) : m_bOut(bOut)
{
    m_TypeName = typeName;
    setTimeRange(0.0f, fDuration);
}

void FadeAnim::apply(float)
{
    RGBAProtocal* const target = dynamic_cast<RGBAProtocal*>(m_pTarget);
    if (!target)
        return;
    const float t = m_fEndTime > 0.0f ? m_fCurrentTime / m_fEndTime : 1.0f;
    Math::ColourValue colour = target->getColor();
    colour.a = m_bOut ? 1.0f - t : t;
    target->setColor(colour);
}

FadeInAnim* FadeInAnim::create(float fDuration)
{
    return new FadeInAnim(fDuration);
}

Animation* FadeInAnim::clone() const
{
    return create(m_fEndTime);
}

Animation* FadeInAnim::reverse() const
{
    return FadeOutAnim::create(m_fEndTime);
}

FadeOutAnim* FadeOutAnim::create(float fDuration)
{
    return new FadeOutAnim(fDuration);
}

Animation* FadeOutAnim::clone() const
{
    return create(m_fEndTime);
}

Animation* FadeOutAnim::reverse() const
{
    return FadeInAnim::create(m_fEndTime);
}

// ---- colour range -------------------------------------------------------------------

ColorRangeAnim::ColorRangeAnim(const Math::ColourValue& from, const Math::ColourValue& to, bool bCycle,
                               float fDuration)
    : RangeAnim("ClrRgnAnim", from, to, bCycle, fDuration, false)
{
}

ColorRangeAnim* ColorRangeAnim::create(const Math::ColourValue& from, const Math::ColourValue& to, bool bCycle,
                                       float fDuration)
{
    return new ColorRangeAnim(from, to, bCycle, fDuration);
}

RangeAnim<Math::ColourValue>* ColorRangeAnim::make(const Math::ColourValue& from, const Math::ColourValue& to) const
{
    return create(from, to, m_bCycle, m_fEndTime);
}

void ColorRangeAnim::apply(float)
{
    if (RGBAProtocal* const target = dynamic_cast<RGBAProtocal*>(m_pTarget))
        target->setColor(currentValue());
}

// ---- lightness ---------------------------------------------------------------------

LightnessAnim::LightnessAnim(bool bCycle, float fFrom, float fTo, float fDuration)
    : RangeAnim("LightnessAnim", fFrom, fTo, bCycle, fDuration, false)
{
}

LightnessAnim* LightnessAnim::create(bool bCycle, float fFrom, float fTo, float fDuration)
{
    return new LightnessAnim(bCycle, fFrom, fTo, fDuration);
}

RangeAnim<float>* LightnessAnim::make(const float& from, const float& to) const
{
    return create(m_bCycle, from, to, m_fEndTime);
}

void LightnessAnim::apply(float)
{
    if (Entity2D* const target = dynamic_cast<Entity2D*>(m_pTarget))
        target->setLightness(currentValue());
}

// ---- progress ---------------------------------------------------------------------

ProgressToAnim::ProgressToAnim(float fFrom, float fTo, float fDuration)
    : RangeAnim("ProgressToAnim", fFrom, fTo, false, fDuration, false)
{
}

ProgressToAnim* ProgressToAnim::create(float fFrom, float fTo, float fDuration)
{
    return new ProgressToAnim(fFrom, fTo, fDuration);
}

RangeAnim<float>* ProgressToAnim::make(const float& from, const float& to) const
{
    return create(from, to, m_fEndTime);
}

void ProgressToAnim::apply(float)
{
    if (ProgressProtocal* const target = dynamic_cast<ProgressProtocal*>(m_pTarget))
        target->setProgress(currentValue());
}

} // namespace Core
