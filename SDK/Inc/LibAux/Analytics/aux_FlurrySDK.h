#pragma once
// The analytics back end of this program, registered as "flurry": it starts
// the analytics service (Aux::AnalyticsService) with the key "FlurryApiKey" of
// the information dictionary and forwards events to it, a parameter as a
// one-entry dictionary under "Param".
#include "LibAux/Analytics/aux_AnalyticsSDK.h"

namespace Aux {

class FlurrySDK : public AnalyticsSDK
{
public:
    static const char* const NAME;    // "flurry"
    static const char* const API_KEY; // "FlurryApiKey"
    static const char* const PARAM;   // "Param"

    static FlurrySDK* getInstance();

    // False without a key; the key is logged masked.
    bool Start() override;
    void End() override;
    void LogEvent(const Utils::String& name, const Utils::String& param) override;
    void LogTimedEvent(const Utils::String& name, const Utils::String& param) override;
    void EndTimedEvent(const Utils::String& name) override;
    void Reserved() override;

private:
    FlurrySDK() = default;
    ~FlurrySDK() = default;
};

} // namespace Aux
