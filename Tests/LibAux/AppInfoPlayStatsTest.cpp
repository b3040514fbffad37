// Starts and running time counted over runs in the settings store, on a test
// clock: each run is a fresh service and a store loaded from and saved to the
// test's documents folder, the way the application's start-up and its
// runnable's exit use them. Also the end of the analytics sessions and the
// push token.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "Engine/Runtime/core_Global.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "LibAux/Analytics/aux_AnalyticsSDK.h"
#include "LibAux/AppInfo/aux_AppInfo.h"
#include "TestSupport/SetfFile.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Utils/util_Settings.h"

namespace {

const char* const SETTINGS_FILE = "vozurur.dat";

// In the test's documents folder.
std::string SettingsPath()
{
    return std::string(getenv("ENGINE_DOCUMENTS_DIR")) + "/" + SETTINGS_FILE;
}

// One run of the application: a store read from the documents folder in the
// global table, and a service timing the run on the test's clock.
class AppRun
{
public:
    explicit AppRun(i64& clock) : m_pPrevious(Core::__PTR_GLOBAL->pSettings)
    {
        m_Store.setFileName(SETTINGS_FILE);
        m_Store.Load(); // the first run finds no file
        Core::__PTR_GLOBAL->pSettings = &m_Store;
        m_Service.SetClock([&clock] { return Utils::Time(clock); });
    }
    ~AppRun() { Core::__PTR_GLOBAL->pSettings = m_pPrevious; }
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    // The application's destroy step, then the runnable's exit saving the store.
    void End()
    {
        m_Service.OnDestroy();
        EXPECT_EQ(m_Store.Save(), 0u);
    }

    Aux::AppInfo& Service() { return m_Service; }
    Utils::Settings& Store() { return m_Store; }

private:
    Utils::Settings m_Store;
    Utils::Settings* m_pPrevious;
    Aux::AppInfo m_Service;
};

TEST(PlayStats, ThreeRunsOfTwoSecondsCountThreeStartsAndFourEndedSeconds)
{
    i64 clock = 1400000000;
    {
        AppRun first(clock);
        first.Service().StartPlayStats();
        EXPECT_EQ(first.Service().GetPlayedTimes(), 1u);
        EXPECT_EQ(first.Service().GetPlayedTotalTime(), 0u);
        EXPECT_EQ(first.Store().GetEntries().at(Aux::AppInfo::PLAYED_TIMES_KEY), "1");
        EXPECT_EQ(first.Store().GetEntries().at(Aux::AppInfo::PLAYED_TOTAL_TIME_KEY), "0");
        clock += 2;
        EXPECT_EQ(first.Service().GetPlayedTotalTime(), 2u); // the running run counts
        first.End();
    }
    {
        AppRun second(clock);
        second.Service().StartPlayStats();
        EXPECT_EQ(second.Service().GetPlayedTimes(), 2u);
        EXPECT_EQ(second.Service().GetPlayedTotalTime(), 2u);
        clock += 2;
        second.End();
    }
    clock += 600; // between runs nothing counts
    AppRun third(clock);
    third.Service().StartPlayStats();
    EXPECT_EQ(third.Service().GetPlayedTimes(), 3u);
    EXPECT_EQ(third.Service().GetPlayedTotalTime(), 4u);
    EXPECT_EQ(third.Store().GetEntries().at(Aux::AppInfo::PLAYED_TOTAL_TIME_KEY), "4");
    // What the second run's exit saved, read as the file format has it.
    std::vector<TestSupport::SetfEntry> saved;
    ASSERT_TRUE(TestSupport::ReadSetfEntries(TestSupport::ReadFile(SettingsPath()), saved));
    std::map<std::string, std::string> values;
    for (const TestSupport::SetfEntry& entry : saved)
        values[entry.key] = entry.value;
    EXPECT_EQ(values[Aux::AppInfo::PLAYED_TIMES_KEY], "2");
    EXPECT_EQ(values[Aux::AppInfo::PLAYED_TOTAL_TIME_KEY], "4");
}

TEST(PlayStats, RunLengthsAndStoredValuesAddUpAsUnsignedSecondsNeverBelowTheStoredTotal)
{
    struct Case
    {
        const char* storedTimes; // null: no such key
        const char* storedTotal;
        i64 runSeconds;
        u32 times;      // after the start
        u32 totalAfter; // after the destroy step
    };
    const Case cases[] = {
        {nullptr, nullptr, 90, 1, 90},
        {"4", "100", 30, 5, 130},
        {"abc", "x1", 7, 1, 7},                   // texts that are no numbers read as 0
        {"9", "4294967295", 2, 10, 1},            // the total wraps as an unsigned 32-bit count
        {"4294967295", "50", 0, 0, 50},           // so does the start count
        {"2", "100", -30, 3, 100},                // a clock set back adds nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.storedTimes ? c.storedTimes : "(none)") << " "
                                        << (c.storedTotal ? c.storedTotal : "(none)") << " " << c.runSeconds);
        // The texts as a store file holds them.
        std::vector<TestSupport::SetfEntry> entries;
        if (c.storedTimes)
            entries.push_back(TestSupport::MakeSetfEntry(Aux::AppInfo::PLAYED_TIMES_KEY, c.storedTimes));
        if (c.storedTotal)
            entries.push_back(TestSupport::MakeSetfEntry(Aux::AppInfo::PLAYED_TOTAL_TIME_KEY, c.storedTotal));
        TestSupport::WriteFile(SettingsPath(), TestSupport::WriteSetfEntries(entries));
        i64 clock = 1400000000;
        AppRun run(clock);
        run.Service().StartPlayStats();
        EXPECT_EQ(run.Service().GetPlayedTimes(), c.times);
        clock += c.runSeconds;
        const u32 stored = run.Store().GetUInt(Aux::AppInfo::PLAYED_TOTAL_TIME_KEY, 0);
        EXPECT_EQ(run.Service().GetPlayedTotalTime(), c.runSeconds > 0 ? u32(stored + u32(c.runSeconds)) : stored);
        run.Service().OnDestroy();
        EXPECT_EQ(run.Store().GetUInt(Aux::AppInfo::PLAYED_TOTAL_TIME_KEY, 0), c.totalAfter);
    }
}

TEST(PlayStats, BeforeTheStartNothingIsCountedAndNothingIsAdded)
{
    i64 clock = 1400000000;
    AppRun run(clock);
    EXPECT_EQ(run.Service().GetPlayedTimes(), 0u);
    EXPECT_EQ(run.Service().GetPlayedTotalTime(), 0u);
    run.Service().OnDestroy();
    EXPECT_EQ(run.Store().GetUInt(Aux::AppInfo::PLAYED_TOTAL_TIME_KEY, 0), 0u);
}

class RecordingAnalytics : public Aux::AnalyticsSDK
{
public:
    RecordingAnalytics(std::vector<std::string>& ended, const char* name) : m_Ended(ended), m_Name(name) {}
    bool Start() override { return true; }
    void End() override { m_Ended.push_back(m_Name); }
    void LogEvent(const Utils::String&, const Utils::String&) override {}
    void LogTimedEvent(const Utils::String&, const Utils::String&) override {}
    void EndTimedEvent(const Utils::String&) override {}
    void Reserved() override {}

private:
    std::vector<std::string>& m_Ended;
    std::string m_Name;
};

TEST(PlayStats, TheDestroyStepEndsEveryAnalyticsSessionInNameOrder)
{
    std::vector<std::string> ended;
    RecordingAnalytics later(ended, "zeta");
    RecordingAnalytics earlier(ended, "alpha");
    Aux::AnalyticsMgr* const analytics = Aux::AnalyticsMgr::getInstance();
    ASSERT_TRUE(analytics->Register("zeta-test", &later));
    ASSERT_TRUE(analytics->Register("alpha-test", &earlier));
    i64 clock = 1400000000;
    {
        AppRun run(clock);
        run.Service().OnDestroy();
    }
    analytics->Unregister("zeta-test");
    analytics->Unregister("alpha-test");
    EXPECT_EQ(ended, (std::vector<std::string>{"alpha", "zeta"}));
}

TEST(PushToken, TheLastTokenStaysAndAFailureChangesNothing)
{
    Aux::AppInfo service;
    EXPECT_EQ(service.GetPushToken(), "");
    service.OnRegisterPushToken("0a1b2c3d");
    service.OnRegisterPushToken("4e5f6071");
    EXPECT_EQ(service.GetPushToken(), "4e5f6071");
    service.OnFailRegisterPush("no network");
    EXPECT_EQ(service.GetPushToken(), "4e5f6071");
}

} // namespace
