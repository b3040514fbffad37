#pragma once
// The engine clock: the platform's time in seconds, the time since the clock
// was reset at start-up and the time between two readings. The engine root
// reads it once a frame. Tests give it a time source of their own.
#include "Tier0/Utils/util_Types.h"

namespace Core {

class Clock
{
public:
    // The current time in seconds; any origin, the clock only subtracts.
    typedef f64 (*TimeSource)();

    static Clock* getInstance();

    // The platform's monotonic clock in seconds, the default source.
    static f64 PlatformTime();

    // Replaces the source (null: the platform's); answers the previous one.
    TimeSource SetTimeSource(TimeSource source);
    // Start time and last time become the current time.
    void Reset();
    // The current time into *pfAbsoluteTime, the time since Reset into
    // *pfTime and the time since the last reading into *pfElapsedTime (0 when
    // the source stepped back). Every pointer is required (asserted).
    void GetTimeValues(f64* pfTime, f64* pfAbsoluteTime, f32* pfElapsedTime);

private:
    Clock() = default;

    f64 Now() const { return m_pSource(); }

    TimeSource m_pSource = &PlatformTime;
    f64 m_fStartTime = 0.0; // source seconds at Reset
    f64 m_fLastTime = 0.0;  // source seconds at the last reading
};

} // namespace Core
