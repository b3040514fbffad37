// How often and how long the application has been played, over all runs, in
// the settings store; and the device token of remote notifications.
#include "LibAux/AppInfo/aux_AppInfo.h"

#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "LibAux/Platform/aux_SettingsStore.h"
#include "Tier0/Platform/util_Thread.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"

namespace Aux {

const char* const AppInfo::PLAYED_TIMES_KEY = "system_played_num_of_times";
const char* const AppInfo::PLAYED_TOTAL_TIME_KEY = "system_played_total_time";

AppInfo::Clock AppInfo::SetClock(const Clock& clock)
{
    Clock previous = m_Clock;
    m_Clock = clock;
    return previous;
}

Utils::Time AppInfo::Now() const
{
    return m_Clock ? m_Clock() : Utils::Time::Now();
}

u32 AppInfo::RunLength() const
{
    if (!m_bSessionStarted)
        return 0;
    // A clock set back during the run would give a negative length, which as
    // an unsigned count would add about 2^32 seconds.
    const i32 seconds = Utils::Time::DiffSeconds(Now(), m_SessionStart);
    return seconds > 0 ? u32(seconds) : 0;
}

void AppInfo::StartPlayStats()
{
    Utils::Settings& store = SettingsStore();
    const u32 times = store.HasKey(PLAYED_TIMES_KEY) ? store.GetUInt(PLAYED_TIMES_KEY, 0) + 1 : 1;
    store.SetInt64(PLAYED_TIMES_KEY, i64(times));
    m_SessionStart = Now();
    m_bSessionStarted = true;
    if (!store.HasKey(PLAYED_TOTAL_TIME_KEY))
        store.SetInt64(PLAYED_TOTAL_TIME_KEY, 0);
}

void AppInfo::OnDestroy()
{
    Utils::Settings& store = SettingsStore();
    const u32 total = store.GetUInt(PLAYED_TOTAL_TIME_KEY, 0) + RunLength();
    store.SetInt64(PLAYED_TOTAL_TIME_KEY, i64(total));
    AnalyticsMgr::getInstance()->EndAll();
}

u32 AppInfo::GetPlayedTimes() const
{
    return SettingsStore().GetUInt(PLAYED_TIMES_KEY, 0);
}

u32 AppInfo::GetPlayedTotalTime() const
{
    return SettingsStore().GetUInt(PLAYED_TOTAL_TIME_KEY, 0) + RunLength();
}

void AppInfo::OnRegisterPushToken(const Utils::String& token)
{
    m_PushToken = token;
    // The program's service runs the worker: a test's may be gone before it does.
    Utils::Runnable* worker =
        Utils::Runnable::Create(Utils::MakeCallback(AppInfo::getInstance(), &AppInfo::PushTokenThread), true);
    if (!Utils::StartThread(worker)) {
        Utils::SafeRelease(worker);
        Utils::LogError("AppInfo::OnRegisterPushToken: cannot start the registration thread.");
    }
}

u64 AppInfo::PushTokenThread(u64, u64, u64)
{
    return 0;
}

void AppInfo::OnFailRegisterPush(const Utils::String&) {}

} // namespace Aux
