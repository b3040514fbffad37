// Local notifications over their JSON store: the local date a record fires
// at, ids refused across "processes" (fresh services rebuilt from the store),
// cancelling, delivery, and stores that do not parse.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "LibAux/Notification/os_LocalNotification.h"
#include "LibAux/Notification/os_LocalNotificationStore.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnv.h"

namespace {

// A time zone for the test, with daylight saving (UTC-5 in December).
class ZoneScope
{
public:
    ZoneScope() : m_Zone("TZ", "America/New_York") { tzset(); }
    ~ZoneScope()
    {
        m_Zone.Set(nullptr);
        tzset();
    }

private:
    TestSupport::ScopedEnv m_Zone;
};

OS::LocalNotification::SNotify Record(const char* id, int day, int month, int year, int hour, int minute,
                                      int second)
{
    OS::LocalNotification::SNotify notify;
    notify.fireTime = Utils::Time::Make(day, month, year, hour, minute, second);
    notify.alertBody = "Merry Christmas!";
    notify.soundName = "bell.wav";
    notify.badgeNumber = 1;
    notify.id = id;
    return notify;
}

} // namespace

TEST(LocalNotification, ARecordFiresAtItsLocalDateAndItsIdStaysTakenAcrossProcesses)
{
    ZoneScope zone;
    TestSupport::LogCapture log;
    {
        OS::LocalNotification first;
        const OS::LocalNotification::SNotify xmas = Record("xmas24", 24, 11, 2024, 23, 59, 59);
        EXPECT_TRUE(first.schedule(&xmas));
        EXPECT_FALSE(first.schedule(nullptr));
    }
    std::vector<OS::StoredNotification> stored = OS::LocalNotificationStore::Load();
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ("xmas24", stored[0].id);
    EXPECT_EQ(2024, stored[0].year);
    EXPECT_EQ(12, stored[0].month); // counted from 1 on the platform's side
    EXPECT_EQ(24, stored[0].day);
    EXPECT_EQ(23, stored[0].hour);
    EXPECT_EQ(59, stored[0].minute);
    EXPECT_EQ(59, stored[0].second);
    EXPECT_EQ(1735102799, stored[0].fireTime); // 2024-12-25 04:59:59 UTC
    EXPECT_EQ("Merry Christmas!", stored[0].alertBody);
    EXPECT_EQ(1, stored[0].badge);

    OS::LocalNotification second; // a new process: rebuilt from the store
    ASSERT_EQ(1u, second.GetScheduled().count("xmas24"));
    EXPECT_EQ(Utils::Time::Make(24, 11, 2024, 23, 59, 59), second.GetScheduled().at("xmas24").fireTime);
    EXPECT_EQ(0, second.GetScheduled().at("xmas24").badgeNumber);
    const OS::LocalNotification::SNotify again = Record("xmas24", 24, 11, 2024, 23, 59, 59);
    EXPECT_FALSE(second.schedule(&again));
    EXPECT_TRUE(log.has("LocalNotification::schedule: dupliated id [xmas24]."));
    EXPECT_EQ(1u, OS::LocalNotificationStore::Load().size());

    second.cancelAll();
    EXPECT_TRUE(second.GetScheduled().empty());
    EXPECT_TRUE(OS::LocalNotificationStore::Load().empty());
    EXPECT_TRUE(second.schedule(&again));
}

TEST(LocalNotification, DeliveryForgetsTheIdAndSettingsRegisterEveryType)
{
    OS::LocalNotification service;
    service.RegisterSettings();
    EXPECT_EQ(7u, service.GetRegisteredTypes());
    const OS::LocalNotification::SNotify a = Record("1day", 2, 0, 2030, 9, 0, 0);
    const OS::LocalNotification::SNotify b = Record("3day", 4, 0, 2030, 9, 0, 0);
    ASSERT_TRUE(service.schedule(&a));
    ASSERT_TRUE(service.schedule(&b));
    service.onReceived("1day");
    service.onReceived("unknown");
    EXPECT_EQ(0u, service.GetScheduled().count("1day"));
    const std::vector<OS::StoredNotification> stored = OS::LocalNotificationStore::Load();
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ("3day", stored[0].id);
    EXPECT_TRUE(service.schedule(&a));
}

TEST(LocalNotificationStore, TextsRoundTripAndBadStoresReadAsEmpty)
{
    OS::StoredNotification entry;
    entry.id = "quote\"back\\slash\nline\x01";
    entry.alertBody = "caf\xC3\xA9";
    entry.fireTime = -5;
    std::vector<OS::StoredNotification> parsed;
    ASSERT_TRUE(OS::LocalNotificationStore::Parse(OS::LocalNotificationStore::Write({entry}), parsed));
    ASSERT_EQ(1u, parsed.size());
    EXPECT_EQ(entry.id, parsed[0].id);
    EXPECT_EQ(entry.alertBody, parsed[0].alertBody);
    EXPECT_EQ(-5, parsed[0].fireTime);

    const char* const BAD[] = {
        "",
        "[]",
        "{\"notifications\": [",
        "{\"notifications\": [{\"ID\": 5}]}",
        "{\"notifications\": [{\"year\": \"2024\"}]}",
        "{\"notifications\": [{\"year\": 99999999999}]}",
        "{\"notifications\": []} trailing",
        "{\"x\": [[[[[[[[[[[[1]]]]]]]]]]]]}",
        "{\"notifications\": [{\"ID\": \"\\u12\"}]}",
    };
    for (const char* text : BAD) {
        parsed.assign(1, entry);
        EXPECT_FALSE(OS::LocalNotificationStore::Parse(text, parsed)) << text;
        EXPECT_EQ(1u, parsed.size()) << text; // untouched on failure
    }
    EXPECT_TRUE(OS::LocalNotificationStore::Parse("{\"other\": {\"a\": [true, false, null]}, \"notifications\": []}",
                                                  parsed));
    EXPECT_TRUE(parsed.empty());

    std::ofstream(Utils::GetDocumentPath(OS::LocalNotificationStore::FILE_NAME)) << "{\"notifications\": [";
    TestSupport::LogCapture log;
    EXPECT_TRUE(OS::LocalNotificationStore::Load().empty());
    EXPECT_TRUE(log.contains("is not a notification list"));
    OS::LocalNotification service;
    EXPECT_TRUE(service.GetScheduled().empty());
}
