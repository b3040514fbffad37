#include "LibAux/Analytics/aux_AnalyticsMgr.h"

#include "LibAux/Analytics/aux_AnalyticsSDK.h"
#include "LibAux/Analytics/aux_FlurrySDK.h"

namespace Aux {

AnalyticsMgr* AnalyticsMgr::getInstance()
{
    static AnalyticsMgr s_Manager;
    return &s_Manager;
}

void AnalyticsMgr::LogEvent(const Utils::String& name, const Utils::String& param)
{
    if (name.empty())
        return;
    for (const AnalyticsRegistry::value_type& entry : m_Registry)
        entry.second->LogEvent(name, param);
}

void AnalyticsMgr::RegisterFlurry()
{
    FlurrySDK* const flurry = FlurrySDK::getInstance();
    if (flurry->Start())
        Register(FlurrySDK::NAME, flurry);
}

void AnalyticsMgr::EndAll()
{
    for (const AnalyticsRegistry::value_type& entry : m_Registry)
        entry.second->End();
}

bool AnalyticsMgr::Register(const Utils::String& name, AnalyticsSDK* sdk)
{
    return sdk && m_Registry.insert(AnalyticsRegistry::value_type(name, sdk)).second;
}

void AnalyticsMgr::Unregister(const Utils::String& name)
{
    m_Registry.erase(name);
}

} // namespace Aux
