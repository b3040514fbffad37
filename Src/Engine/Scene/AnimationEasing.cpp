// The easing curves of Core::Animation, in single precision with the float
// constants below so that curves give the same values everywhere.
#include <cmath>

#include "Engine/Scene/core_Animation.h"

namespace Core {

namespace {

const float HALF_PI = 1.5707964f;
const float PI = 3.1415927f;
const float TWO_PI = 6.2831855f;
// One unit above the float nearest to 0.45: the elastic period used for 0.
const float DEFAULT_ELASTIC_PERIOD = 0.45000002f;

float Pow2(float fExponent)
{
    return std::pow(2.0f, fExponent);
}

float ElasticIn(float t, float p)
{
    if (t == 0.0f || t == 1.0f)
        return t;
    return -(Pow2(10.0f * (t - 1.0f)) * std::sin((t - 1.0f - p / 4.0f) * TWO_PI / p));
}

float ElasticOut(float t, float p)
{
    if (t == 0.0f || t == 1.0f)
        return t;
    return Pow2(-10.0f * t) * std::sin((t - p / 4.0f) * TWO_PI / p) + 1.0f;
}

float ElasticInOut(float t, float p)
{
    const float u = 2.0f * t - 1.0f;
    if (u < 0.0f)
        return -0.5f * Pow2(10.0f * u) * std::sin((u - p / 4.0f) * TWO_PI / p);
    return 0.5f * Pow2(-10.0f * u) * std::sin((u - p / 4.0f) * TWO_PI / p) + 1.0f;
}

// f(t) of every mode but 0 and 12 (which needs the stored parameter).
float Ease(u32 nMode, float t, float p)
{
    switch (nMode) {
    case Animation::EASE_IN:
        return std::pow(t, p);
    case Animation::EASE_OUT:
        return std::pow(t, 1.0f / p);
    case Animation::EASE_IN_OUT:
        return 2.0f * t < 1.0f ? 0.5f * std::pow(2.0f * t, p) : 1.0f - 0.5f * std::pow(2.0f - 2.0f * t, p);
    case Animation::EASE_EXPO_IN:
        return t == 0.0f ? 0.0f : Pow2(10.0f * (t - 1.0f)) - 0.001f;
    case Animation::EASE_EXPO_OUT:
        return t == 1.0f ? 1.0f : 1.0f - Pow2(-10.0f * t);
    case Animation::EASE_EXPO_IN_OUT: {
        const float u = 2.0f * t - 1.0f;
        return 2.0f * t < 1.0f ? 0.5f * Pow2(10.0f * u) : 0.5f * (2.0f - Pow2(-10.0f * u));
    }
    case Animation::EASE_SINE_IN:
        return 1.0f - std::cos(t * HALF_PI);
    case Animation::EASE_SINE_OUT:
        return std::sin(t * HALF_PI);
    case Animation::EASE_SINE_IN_OUT:
        return -0.5f * (std::cos(PI * t) - 1.0f);
    // A period of 0 would divide by zero; it means the default period.
    case Animation::EASE_ELASTIC_IN:
        return ElasticIn(t, p != 0.0f ? p : DEFAULT_ELASTIC_PERIOD);
    case Animation::EASE_ELASTIC_OUT:
        return ElasticOut(t, p != 0.0f ? p : DEFAULT_ELASTIC_PERIOD);
    case Animation::EASE_BOUNCE_IN:
        return 1.0f - Animation::bounceTime(1.0f - t);
    case Animation::EASE_BOUNCE_OUT:
        return Animation::bounceTime(t);
    case Animation::EASE_BOUNCE_IN_OUT:
        return t < 0.5f ? 0.5f * (1.0f - Animation::bounceTime(1.0f - 2.0f * t))
                        : 0.5f * Animation::bounceTime(2.0f * t - 1.0f) + 0.5f;
    case Animation::EASE_BACK_IN:
        return t * t * (2.70158f * t - 1.70158f);
    case Animation::EASE_BACK_OUT: {
        const float u = t - 1.0f;
        return u * u * (2.70158f * u + 1.70158f) + 1.0f;
    }
    case Animation::EASE_BACK_IN_OUT: {
        const float v = 2.0f * t;
        if (v < 1.0f)
            return 0.5f * v * v * (3.5949094f * v - 2.5949094f);
        const float w = v - 2.0f;
        return 0.5f * w * w * (3.5949094f * w + 2.5949094f) + 1.0f;
    }
    default:
        return t;
    }
}

} // namespace

float Animation::bounceTime(float t)
{
    // The thresholds are compared in double precision.
    const double dT = t;
    if (dT < 1.0 / 2.75)
        return 7.5625f * t * t;
    if (dT < 2.0 / 2.75) {
        const float u = t - 1.5f / 2.75f;
        return 7.5625f * u * u + 0.75f;
    }
    if (dT < 2.5 / 2.75) {
        const float u = t - 2.25f / 2.75f;
        return 7.5625f * u * u + 0.9375f;
    }
    const float u = t - 2.625f / 2.75f;
    return 7.5625f * u * u + 0.984375f;
}

float Animation::getModifiedTime()
{
    const u32 nMode = m_nEasingMode;
    if (nMode == EASE_LINEAR || nMode > EASE_BACK_IN_OUT)
        return m_fCurrentTime;
    const float fStart = m_fStartTime;
    const float fLength = m_fEndTime - fStart;
    // Every tween starts at 0, so t is the current time over the length. An
    // animation of no length stands at its end.
    const float t = fLength != 0.0f ? m_fCurrentTime / fLength : 1.0f;
    if (nMode != EASE_ELASTIC_IN_OUT)
        return fStart + fLength * Ease(nMode, t, m_fEasingParameter);
    if (t == 0.0f || t == 1.0f)
        return fStart + fLength * t;
    if (m_fEasingParameter == 0.0f)
        m_fEasingParameter = DEFAULT_ELASTIC_PERIOD;
    return fStart + fLength * ElasticInOut(t, m_fEasingParameter);
}

} // namespace Core
