#pragma once
// The analytics service the back end talks to. No outside analytics service
// exists on this platform: this layer records what it is told (the session
// start with its key, plain and timed events with their parameters, the ends
// of timed events) and logs one line per event. It keeps the newest
// MAX_RECORDS records, so a long run does not grow it without bound.
#include <deque>

#include "Tier0/Utils/util_String.h"

namespace Aux {

struct AnalyticsRecord
{
    enum Kind : u32 {
        EVENT = 0,
        TIMED_EVENT = 1,     // the start of a timed event
        END_TIMED_EVENT = 2, // never has parameters
    };

    Kind kind;
    Utils::String name;
    bool hasParams;          // false: the event came without a parameter dictionary
    Utils::ParamMap params;
};

class AnalyticsService
{
public:
    static constexpr u32 MAX_RECORDS = 1024;

    static AnalyticsService* getInstance();

    // Starts a session with the application key (kept, never logged in clear).
    void StartSession(const Utils::String& apiKey);
    void LogEvent(const Utils::String& name);
    void LogEvent(const Utils::String& name, const Utils::ParamMap& params);
    void LogTimedEvent(const Utils::String& name);
    void LogTimedEvent(const Utils::String& name, const Utils::ParamMap& params);
    void EndTimedEvent(const Utils::String& name);

    u32 GetSessionCount() const { return m_nSessions; }
    const Utils::String& GetSessionKey() const { return m_SessionKey; }
    const std::deque<AnalyticsRecord>& GetRecords() const { return m_Records; }
    // No session, no records.
    void Reset();

private:
    void Record(AnalyticsRecord::Kind kind, const Utils::String& name, bool hasParams, const Utils::ParamMap& params);

    u32 m_nSessions = 0;
    Utils::String m_SessionKey;
    std::deque<AnalyticsRecord> m_Records;
};

} // namespace Aux
