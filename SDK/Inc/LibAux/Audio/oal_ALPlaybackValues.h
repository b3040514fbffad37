#pragma once
// Gains and pitches on their way to OpenAL. OpenAL refuses a negative or
// non-finite one, keeps the old value and leaves an error pending for the next
// caller to trip on, so such values are caught before they get there.
#include <cmath>

namespace OAL {

// A negative or non-finite gain counts as 0 (silent).
inline float UsableGain(float fGain)
{
    return fGain >= 0.0f && std::isfinite(fGain) ? fGain : 0.0f;
}

inline bool IsUsablePitch(float fPitch)
{
    return fPitch >= 0.0f && std::isfinite(fPitch);
}

} // namespace OAL
