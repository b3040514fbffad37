#pragma once
// Callbacks for the capture and dialog tests: each call is recorded with its
// arguments and user value, an optional action runs inside it, and the
// wrapper's release is counted, so a test sees what was called, with what,
// and when the holder let go of it.
#include <functional>
#include <vector>

#include "Tier0/Utils/util_Callback.h"

namespace AudioTest {

struct CallbackCall
{
    u64 a;
    u64 b;
    u64 userValue;
};

class LoggingCallback;

struct CallbackLog
{
    CallbackLog() = default;
    CallbackLog(const CallbackLog&) = delete;
    CallbackLog& operator=(const CallbackLog&) = delete;
    inline ~CallbackLog();

    std::vector<CallbackCall> calls;
    int released = 0;              // wrappers of this log freed so far
    std::function<void()> onCall;  // runs inside each call
    std::vector<LoggingCallback*> live; // wrappers still pointing here
};

class LoggingCallback : public Utils::CFunctionPtr
{
public:
    explicit LoggingCallback(CallbackLog* log) : m_pLog(log) { log->live.push_back(this); }
    ~LoggingCallback() override
    {
        if (!m_pLog)
            return;
        ++m_pLog->released;
        std::vector<LoggingCallback*>& live = m_pLog->live;
        live.erase(std::find(live.begin(), live.end(), this));
    }
    u64 invoke(u64 a, u64 b, u64 c) override
    {
        if (!m_pLog)
            return 0;
        m_pLog->calls.push_back(CallbackCall{a, b, c});
        if (m_pLog->onCall)
            m_pLog->onCall();
        return 0;
    }
    void Detach() { m_pLog = nullptr; }

private:
    CallbackLog* m_pLog;
};

CallbackLog::~CallbackLog()
{
    for (LoggingCallback* callback : live)
        callback->Detach();
}

// A new wrapper holding one reference for the caller.
inline Utils::CFuncPtrWrapper* MakeLoggingCallback(CallbackLog* log, u64 userValue = 0)
{
    return new Utils::CFuncPtrWrapper(new LoggingCallback(log), userValue);
}

} // namespace AudioTest
