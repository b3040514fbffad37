#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "Tier0/Platform/util_Time.h"

namespace {

// Pins local time to UTC for the length of a test.
class UtcZone
{
public:
    UtcZone()
    {
        const char* saved = getenv("TZ");
        m_bHadZone = saved != nullptr;
        if (saved)
            m_Saved = saved;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~UtcZone()
    {
        if (m_bHadZone)
            setenv("TZ", m_Saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_bHadZone;
    std::string m_Saved;
};

} // namespace

TEST(Time, AddDaysMovesWholeDays)
{
    Utils::Time time(1000000);
    time.AddDays(1);
    EXPECT_EQ(time.Get(), 1000000 + 86400);
    time.AddDays(-2);
    EXPECT_EQ(time.Get(), 1000000 - 86400);
    time.Set(0);
    time.AddDays(30000); // past the 32-bit range of seconds
    EXPECT_EQ(time.Get(), 30000ll * 86400);
}

TEST(Time, LocalDateFields)
{
    UtcZone utc;
    const Utils::Time newYear = Utils::Time::Make(1, 0, 2015, 12, 30, 15);
    EXPECT_EQ(newYear.Get(), 1420115415);
    const Utils::Time::LocalDate date = newYear.ToLocalDate();
    EXPECT_EQ(date.month, 0);
    EXPECT_EQ(date.yearDay, 0);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.year, 2015);
    EXPECT_EQ(date.weekday, 4) << "a Thursday";
    EXPECT_EQ(date.hour, 12);
    EXPECT_EQ(date.minute, 30);
    EXPECT_EQ(date.second, 15);
    EXPECT_EQ(Utils::Time::FromLocalDate(date), newYear);
    EXPECT_EQ(newYear.Format(), "2015-01-01 12:30:15");
}

TEST(Time, DiffSecondsUsesTheLow32Bits)
{
    EXPECT_EQ(Utils::Time::DiffSeconds(Utils::Time(100), Utils::Time(40)), 60);
    EXPECT_EQ(Utils::Time::DiffSeconds(Utils::Time(40), Utils::Time(100)), -60);
    EXPECT_EQ(Utils::Time::DiffSeconds(Utils::Time(0x100000005ll), Utils::Time(3)), 2);
}

TEST(Time, NowIsTheSystemClock)
{
    const i64 before = i64(time(nullptr));
    const i64 now = Utils::Time::Now().Get();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 5);
}
