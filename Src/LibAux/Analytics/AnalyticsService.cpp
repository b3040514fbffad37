#include "LibAux/Analytics/aux_AnalyticsService.h"

#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

const char* const KIND_NAMES[] = {"event", "timed event", "end of timed event"};

} // namespace

AnalyticsService* AnalyticsService::getInstance()
{
    static AnalyticsService s_Service;
    return &s_Service;
}

void AnalyticsService::StartSession(const Utils::String& apiKey)
{
    ++m_nSessions;
    m_SessionKey = apiKey;
}

void AnalyticsService::LogEvent(const Utils::String& name)
{
    Record(AnalyticsRecord::EVENT, name, false, Utils::ParamMap());
}

void AnalyticsService::LogEvent(const Utils::String& name, const Utils::ParamMap& params)
{
    Record(AnalyticsRecord::EVENT, name, true, params);
}

void AnalyticsService::LogTimedEvent(const Utils::String& name)
{
    Record(AnalyticsRecord::TIMED_EVENT, name, false, Utils::ParamMap());
}

void AnalyticsService::LogTimedEvent(const Utils::String& name, const Utils::ParamMap& params)
{
    Record(AnalyticsRecord::TIMED_EVENT, name, true, params);
}

void AnalyticsService::EndTimedEvent(const Utils::String& name)
{
    Record(AnalyticsRecord::END_TIMED_EVENT, name, false, Utils::ParamMap());
}

void AnalyticsService::Reset()
{
    m_nSessions = 0;
    m_SessionKey.clear();
    m_Records.clear();
}

void AnalyticsService::Record(AnalyticsRecord::Kind kind, const Utils::String& name, bool hasParams,
                              const Utils::ParamMap& params)
{
    Utils::String shown;
    for (const Utils::ParamMap::value_type& param : params)
        shown += Utils::String::Format(" %s=[%s]", param.first.c_str(), param.second.c_str());
    Utils::Log("Analytics %s [%s]%s", KIND_NAMES[kind], name.c_str(), shown.c_str());

    if (m_Records.size() >= MAX_RECORDS)
        m_Records.pop_front();
    m_Records.push_back(AnalyticsRecord{kind, name, hasParams, params});
}

} // namespace Aux
