#pragma once
// The analytics facade the game reports its events to: every event goes to
// each back end registered on this run, in the order of their names. A back
// end that could not start is not registered, and events then go nowhere.
// Main thread only.
#include <map>

#include "Tier0/Utils/util_String.h"

namespace Aux {

class AnalyticsSDK;

// The registered back ends by name; the back ends are not owned.
typedef std::map<Utils::String, AnalyticsSDK*> AnalyticsRegistry;

class AnalyticsMgr
{
public:
    static AnalyticsMgr* getInstance();

    // An empty name sends nothing; otherwise every back end receives the event.
    void LogEvent(const Utils::String& name, const Utils::String& param);
    // Starts the analytics back end (Aux::FlurrySDK) and registers it as
    // "flurry" when it started.
    void RegisterFlurry();
    // Calls End on every registered back end, in name order (the application
    // is shutting down).
    void EndAll();

    // A taken name keeps its first back end (false); null is refused.
    bool Register(const Utils::String& name, AnalyticsSDK* sdk);
    // Takes the name out; the back end is not told.
    void Unregister(const Utils::String& name);
    const AnalyticsRegistry& GetRegistry() const { return m_Registry; }

private:
    AnalyticsRegistry m_Registry;
};

} // namespace Aux
