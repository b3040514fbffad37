// The notifications a pause leaves: reminders from the moment of leaving,
// yearly greetings at 19:00 this year or next, the dated lists with past
// entries skipped, refused duplicates and bodies in the language loaded at
// the time. A fixed time zone with daylight saving and a test clock.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LibAux/Notification/os_LocalNotification.h"
#include "LibAux/Notification/os_LocalNotificationStore.h"
#include "TestSupport/DbcWriter.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/ScopedEnv.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Vozurur/Game/voz_LibVozurur.h"

namespace {

const char* const LANGUAGE_FIXTURE = "data/schedule-language.dbc";

// Every text key the schedule uses; the fixture has all but "push-thanks".
const char* const TEXT_KEYS[] = {"push-away1", "push-away3", "push-away7", "push-away15", "push-0101",
                                 "push-0214",  "push-1031",  "push-1223",  "push-1224",   "push-1225",
                                 "push-easter"};

std::vector<unsigned char> LanguageTable()
{
    TestSupport::DbcWriter writer({"key", "en", "fr"});
    writer.AddRow({"LanguageName", "English", "Français"});
    for (const char* key : TEXT_KEYS)
        writer.AddRow({key, std::string("en ") + key, std::string("fr ") + key});
    return writer.Bytes();
}

Utils::Time At(int day, int month, int year, int hour, int minute, int second = 0)
{
    return Utils::Time::Make(day, month, year, hour, minute, second);
}

class NotificationSchedule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tzset();
        TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{{LANGUAGE_FIXTURE, LanguageTable()}});
        Core::LanguagePack* const pack = Core::LanguagePack::getInstance();
        pack->SetFile(Utils::String(LANGUAGE_FIXTURE));
        ASSERT_EQ(0u, pack->Load(0));
        Service()->cancelAll();
    }
    void TearDown() override
    {
        LibVozurur::SetClock(LibVozurur::Clock());
        Service()->cancelAll();
        Vfs::FileSystem::getInstance()->UnmountAll();
        m_pZone.reset();
        tzset();
    }

    static OS::LocalNotification* Service() { return OS::LocalNotification::getInstance(); }

    // One pause at the time.
    void PauseAt(const Utils::Time& now)
    {
        LibVozurur::SetClock([now] { return now; });
        m_Game.OnPause();
    }

    // The fire time of the id; -1 when not scheduled.
    static i64 FireTime(const char* id)
    {
        const OS::LocalNotification::NotifyMap& scheduled = Service()->GetScheduled();
        const auto found = scheduled.find(Utils::String(id));
        return found == scheduled.end() ? -1 : found->second.fireTime.Get();
    }

    // Central Europe: summer time from the last Sunday of March.
    std::unique_ptr<TestSupport::ScopedEnv> m_pZone{new TestSupport::ScopedEnv("TZ", "Europe/Berlin")};
    LibVozurur m_Game;
};

} // namespace

TEST_F(NotificationSchedule, AnOrdinaryDaySchedulesTheRemindersAndTheNextOfEachGreeting)
{
    const Utils::Time now = At(10, 5, 2030, 12, 34, 56);
    PauseAt(now);

    struct Expected
    {
        const char* id;
        i64 fireTime;
    };
    const Expected expected[] = {
        {"1day", now.Get() + 1 * 86400},          {"3day", now.Get() + 3 * 86400},
        {"7day", now.Get() + 7 * 86400},          {"15day", now.Get() + 15 * 86400},
        {"newyear", At(1, 0, 2031, 19, 0).Get()}, {"valentine", At(14, 1, 2031, 19, 0).Get()},
        {"halloween", At(31, 9, 2030, 19, 0).Get()}, {"xmas23", At(23, 11, 2030, 19, 0).Get()},
        {"xmas24", At(24, 11, 2030, 19, 0).Get()}, {"xmas25", At(25, 11, 2030, 19, 0).Get()},
    };
    // Every Easter and Thanksgiving date is past in 2030: ten records only.
    ASSERT_EQ(10u, Service()->GetScheduled().size());
    for (const Expected& e : expected)
        EXPECT_EQ(e.fireTime, FireTime(e.id)) << e.id;

    // Records go to the platform in the schedule's order.
    std::vector<std::string> order;
    for (const OS::StoredNotification& stored : OS::LocalNotificationStore::Load())
        order.push_back(stored.id);
    EXPECT_EQ(order, (std::vector<std::string>{"1day", "3day", "7day", "15day", "newyear", "valentine", "halloween",
                                               "xmas23", "xmas24", "xmas25"}));

    for (const auto& entry : Service()->GetScheduled()) {
        SCOPED_TRACE(entry.first.c_str());
        EXPECT_TRUE(entry.second.alertAction.empty());
        EXPECT_TRUE(entry.second.soundName.empty());
        EXPECT_EQ(0, entry.second.badgeNumber);
    }
    EXPECT_EQ("en push-away15", std::string(Service()->GetScheduled().at(Utils::String("15day")).alertBody.c_str()));
    EXPECT_EQ("en push-1225", std::string(Service()->GetScheduled().at(Utils::String("xmas25")).alertBody.c_str()));
}

TEST_F(NotificationSchedule, AGreetingMovesToNextYearFromItsMinuteOn)
{
    struct Case
    {
        Utils::Time now;
        const char* id;
        Utils::Time fireTime;
    };
    const Case cases[] = {
        {At(1, 0, 2031, 18, 59, 59), "newyear", At(1, 0, 2031, 19, 0)},
        {At(1, 0, 2031, 19, 0, 0), "newyear", At(1, 0, 2032, 19, 0)},
        {At(14, 1, 2031, 18, 59, 0), "valentine", At(14, 1, 2031, 19, 0)},
        {At(14, 1, 2031, 19, 0, 1), "valentine", At(14, 1, 2032, 19, 0)},
        {At(31, 9, 2031, 19, 0, 0), "halloween", At(31, 9, 2032, 19, 0)},
        // One reading for the three Christmas days: two move on, one stays.
        {At(24, 11, 2030, 20, 0, 0), "xmas23", At(23, 11, 2031, 19, 0)},
        {At(24, 11, 2030, 20, 0, 0), "xmas24", At(24, 11, 2031, 19, 0)},
        {At(24, 11, 2030, 20, 0, 0), "xmas25", At(25, 11, 2030, 19, 0)},
        {At(31, 11, 2030, 23, 59, 59), "xmas25", At(25, 11, 2031, 19, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " at " + c.now.Format().c_str());
        Service()->cancelAll();
        PauseAt(c.now);
        EXPECT_EQ(c.fireTime.Get(), FireTime(c.id));
    }
}

TEST_F(NotificationSchedule, DatedListsScheduleOnlyTheirEntriesStillAhead)
{
    PauseAt(At(1, 10, 2015, 10, 0));
    EXPECT_EQ(20u, Service()->GetScheduled().size());
    const std::pair<const char*, Utils::Time> dated[] = {
        {"easter1", At(27, 2, 2016, 19, 0)},       {"easter2", At(16, 3, 2017, 19, 0)},
        {"easter3", At(1, 3, 2018, 19, 0)},        {"easter4", At(21, 3, 2019, 19, 0)},
        {"easter5", At(12, 3, 2020, 19, 0)},       {"thanksgiving1", At(26, 10, 2015, 19, 0)},
        {"thanksgiving2", At(24, 10, 2016, 19, 0)}, {"thanksgiving3", At(23, 10, 2017, 19, 0)},
        {"thanksgiving4", At(22, 10, 2018, 19, 0)}, {"thanksgiving5", At(28, 10, 2019, 19, 0)},
    };
    for (const auto& entry : dated)
        EXPECT_EQ(entry.second.Get(), FireTime(entry.first)) << entry.first;
    // A key the table lacks gives an empty body; the record is scheduled all the same.
    EXPECT_TRUE(Service()->GetScheduled().at(Utils::String("thanksgiving1")).alertBody.empty());
    EXPECT_EQ("en push-easter", std::string(Service()->GetScheduled().at(Utils::String("easter5")).alertBody.c_str()));

    // An entry's own minute is past: it is skipped, never moved to a later year.
    Service()->cancelAll();
    PauseAt(At(1, 3, 2018, 19, 0));
    EXPECT_EQ(-1, FireTime("easter1"));
    EXPECT_EQ(-1, FireTime("easter3"));
    EXPECT_EQ(At(21, 3, 2019, 19, 0).Get(), FireTime("easter4"));
    EXPECT_EQ(-1, FireTime("thanksgiving1"));
    EXPECT_EQ(-1, FireTime("thanksgiving3"));
    EXPECT_EQ(At(22, 10, 2018, 19, 0).Get(), FireTime("thanksgiving4"));
    EXPECT_EQ(14u, Service()->GetScheduled().size());
}

TEST_F(NotificationSchedule, RemindersKeepTheirSecondsAcrossADaylightSavingChange)
{
    // Summer time starts on 31 March 2030: the local hour moves, the seconds do not.
    const Utils::Time now = At(20, 2, 2030, 12, 0, 0);
    PauseAt(now);
    const Utils::Time::LocalDate oneDay = Utils::Time(FireTime("1day")).ToLocalDate();
    const Utils::Time::LocalDate fifteenDays = Utils::Time(FireTime("15day")).ToLocalDate();
    EXPECT_EQ(now.Get() + 15 * 86400, FireTime("15day"));
    EXPECT_EQ(12, oneDay.hour);
    EXPECT_EQ(21, oneDay.day);
    EXPECT_EQ(13, fifteenDays.hour);
    EXPECT_EQ(4, fifteenDays.day);
    EXPECT_EQ(3, fifteenDays.month);
    // The greetings keep 19:00 local time on either side of the change.
    EXPECT_EQ(19, Utils::Time(FireTime("halloween")).ToLocalDate().hour);
    EXPECT_EQ(19, Utils::Time(FireTime("newyear")).ToLocalDate().hour);
}

TEST_F(NotificationSchedule, ASecondPauseWithoutResumeIsRefusedIdByIdAndAResumeWithdrawsAll)
{
    const Utils::Time now = At(1, 10, 2015, 10, 0);
    PauseAt(now);
    ASSERT_EQ(20u, Service()->GetScheduled().size());

    TestSupport::LogCapture log;
    PauseAt(Utils::Time(now.Get() + 3600));
    EXPECT_EQ(20u, Service()->GetScheduled().size());
    EXPECT_EQ(now.Get() + 86400, FireTime("1day")) << "the first set stays";
    for (const char* id : {"1day", "3day", "7day", "15day", "newyear", "valentine", "easter1", "easter5", "halloween",
                           "thanksgiving1", "thanksgiving5", "xmas23", "xmas24", "xmas25"})
        EXPECT_TRUE(log.has(std::string("LocalNotification::schedule: dupliated id [") + id + "].")) << id;

    m_Game.OnResume();
    EXPECT_TRUE(Service()->GetScheduled().empty());
    EXPECT_TRUE(OS::LocalNotificationStore::Load().empty());
    PauseAt(now);
    EXPECT_EQ(20u, Service()->GetScheduled().size()) << "after a resume the whole set goes again";
}

TEST_F(NotificationSchedule, BodiesComeFromTheLanguageLoadedAtThePause)
{
    Core::LanguagePack* const pack = Core::LanguagePack::getInstance();
    ASSERT_EQ(0u, pack->Load(1)); // "fr"
    PauseAt(At(1, 10, 2015, 10, 0));
    ASSERT_EQ(0u, pack->Load(0));

    const OS::LocalNotification::NotifyMap& scheduled = Service()->GetScheduled();
    EXPECT_EQ("fr push-away1", std::string(scheduled.at(Utils::String("1day")).alertBody.c_str()));
    EXPECT_EQ("fr push-0214", std::string(scheduled.at(Utils::String("valentine")).alertBody.c_str()));
    EXPECT_EQ("fr push-easter", std::string(scheduled.at(Utils::String("easter2")).alertBody.c_str()));
    EXPECT_EQ("fr push-1223", std::string(scheduled.at(Utils::String("xmas23")).alertBody.c_str()));
}
