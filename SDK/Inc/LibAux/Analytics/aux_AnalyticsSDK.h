#pragma once
// One analytics back end: the facade (Aux::AnalyticsMgr) hands it every event
// the game reports. Back ends are function-static objects, never deleted
// through this interface.
#include "Tier0/Utils/util_String.h"

namespace Aux {

class AnalyticsSDK
{
public:
    // False when the back end cannot work (no key configured).
    virtual bool Start() = 0;
    // The application is shutting down.
    virtual void End() = 0;
    // One event; an empty parameter means none.
    virtual void LogEvent(const Utils::String& name, const Utils::String& param) = 0;
    // The start of a timed event; the parameter as for LogEvent.
    virtual void LogTimedEvent(const Utils::String& name, const Utils::String& param) = 0;
    virtual void EndTimedEvent(const Utils::String& name) = 0;
    // Kept for back ends that need one more hook; nothing calls it.
    virtual void Reserved() = 0;

protected:
    ~AnalyticsSDK() = default;
};

} // namespace Aux
