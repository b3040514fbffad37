#include "Engine/Timer/core_Clock.h"

#include <ctime>

#include "Tier0/Utils/util_Debug.h"

namespace Core {

Clock* Clock::getInstance()
{
    static Clock s_Clock;
    return &s_Clock;
}

f64 Clock::PlatformTime()
{
    // Monotonic: a frame never measures a change of the wall clock.
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return f64(now.tv_sec) + f64(now.tv_nsec) * 1e-9;
}

Clock::TimeSource Clock::SetTimeSource(TimeSource source)
{
    const TimeSource previous = m_pSource;
    m_pSource = source ? source : &PlatformTime;
    return previous;
}

void Clock::Reset()
{
    m_fStartTime = m_fLastTime = Now();
}

void Clock::GetTimeValues(f64* pfTime, f64* pfAbsoluteTime, f32* pfElapsedTime)
{
    if (!ENGINE_ASSERT_TEXT(pfTime && pfAbsoluteTime && pfElapsedTime, "pfTime && pfAbsoluteTime && pfElapsedTime"))
        return;
    const f64 now = Now();
    f32 elapsed = f32(now - m_fLastTime);
    if (elapsed < 0.0f)
        elapsed = 0.0f;
    m_fLastTime = now;
    *pfAbsoluteTime = now;
    *pfTime = now - m_fStartTime;
    *pfElapsedTime = elapsed;
}

} // namespace Core
