#include "LibAux/Analytics/aux_FlurrySDK.h"

#include "LibAux/Analytics/aux_AnalyticsService.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

// The one-entry dictionary of a parameter.
Utils::ParamMap ParamOf(const Utils::String& param)
{
    Utils::ParamMap params;
    params[FlurrySDK::PARAM] = param;
    return params;
}

} // namespace

const char* const FlurrySDK::NAME = "flurry";
const char* const FlurrySDK::API_KEY = "FlurryApiKey";
const char* const FlurrySDK::PARAM = "Param";

FlurrySDK* FlurrySDK::getInstance()
{
    static FlurrySDK s_Flurry;
    return &s_Flurry;
}

bool FlurrySDK::Start()
{
    const Utils::String& key = InfoDictionary::getInstance()->GetAppInfoString(API_KEY);
    if (key.empty())
        return false;
    AnalyticsService::getInstance()->StartSession(key);
    Utils::Log("FlurrySDK started @[%s]", MaskKey(key).c_str());
    return true;
}

void FlurrySDK::End()
{
    Utils::Log("FlurrySDK ended.");
}

void FlurrySDK::LogEvent(const Utils::String& name, const Utils::String& param)
{
    AnalyticsService* const service = AnalyticsService::getInstance();
    if (param.empty())
        service->LogEvent(name);
    else
        service->LogEvent(name, ParamOf(param));
}

void FlurrySDK::LogTimedEvent(const Utils::String& name, const Utils::String& param)
{
    AnalyticsService* const service = AnalyticsService::getInstance();
    if (param.empty())
        service->LogTimedEvent(name);
    else
        service->LogTimedEvent(name, ParamOf(param));
}

void FlurrySDK::EndTimedEvent(const Utils::String& name)
{
    AnalyticsService::getInstance()->EndTimedEvent(name);
}

void FlurrySDK::Reserved() {}

} // namespace Aux
