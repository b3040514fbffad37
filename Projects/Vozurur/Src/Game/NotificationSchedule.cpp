// The notifications a departure leaves: reminders measured from the moment of
// leaving and greetings at 19:00 local time on their dates.
#include "LibAux/Notification/os_LocalNotification.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Vozurur/Game/voz_LibVozurur.h"

namespace {

const i32 GREETING_HOUR = 19;

struct Reminder
{
    const char* id;
    const char* textKey;
    int nDays;
};

const Reminder REMINDERS[] = {
    {"1day", "push-away1", 1},
    {"3day", "push-away3", 3},
    {"7day", "push-away7", 7},
    {"15day", "push-away15", 15},
};

// Months counted from 0, as the calendar fields count them.
struct Date
{
    int day;
    int month;
    int year;
};

const Date EASTER_DATES[] = {{27, 2, 2016}, {16, 3, 2017}, {1, 3, 2018}, {21, 3, 2019}, {12, 3, 2020}};
const Date THANKSGIVING_DATES[] = {{26, 10, 2015}, {24, 10, 2016}, {23, 10, 2017}, {22, 10, 2018}, {28, 10, 2019}};

LibVozurur::Clock& ScheduleClock()
{
    static LibVozurur::Clock s_Clock;
    return s_Clock;
}

Utils::Time Now()
{
    const LibVozurur::Clock& clock = ScheduleClock();
    return clock ? clock() : Utils::Time::Now();
}

Utils::Time Greeting(int day, int month, int year)
{
    return Utils::Time::Make(day, month, year, GREETING_HOUR, 0, 0);
}

// This year's date while `now` is strictly earlier, else next year's.
Utils::Time NextYearly(const Utils::Time& now, int day, int month)
{
    const i32 year = now.ToLocalDate().year;
    const Utils::Time thisYear = Greeting(day, month, year);
    return now < thisYear ? thisYear : Greeting(day, month, year + 1);
}

// The body is the text of the language loaded now; a refused id stops nothing.
void Post(const Utils::String& id, const char* textKey, const Utils::Time& fireTime)
{
    OS::LocalNotification::SNotify notify;
    notify.fireTime = fireTime;
    notify.alertBody = Core::LanguagePack::getInstance()->GetString(Utils::String(textKey));
    notify.badgeNumber = 0;
    notify.id = id;
    OS::LocalNotification::getInstance()->schedule(&notify);
}

void PostYearly(const char* id, const char* textKey, int day, int month)
{
    Post(Utils::String(id), textKey, NextYearly(Now(), day, month));
}

// Entries of a dated list that are still ahead; past ones are not moved to a later year.
template <size_t N> void PostDated(const char* idPrefix, const char* textKey, const Date (&dates)[N])
{
    for (size_t i = 0; i < N; ++i) {
        const Utils::Time fireTime = Greeting(dates[i].day, dates[i].month, dates[i].year);
        if (Now() < fireTime)
            Post(Utils::String(idPrefix) + Utils::String::Format("%zu", i + 1), textKey, fireTime);
    }
}

} // namespace

LibVozurur::Clock LibVozurur::SetClock(const Clock& clock)
{
    Clock previous = ScheduleClock();
    ScheduleClock() = clock;
    return previous;
}

void LibVozurur::scheduleNotifications()
{
    for (const Reminder& reminder : REMINDERS) {
        Utils::Time fireTime = Now();
        fireTime.AddDays(reminder.nDays);
        Post(Utils::String(reminder.id), reminder.textKey, fireTime);
    }
    PostYearly("newyear", "push-0101", 1, 0);
    PostYearly("valentine", "push-0214", 14, 1);
    PostDated("easter", "push-easter", EASTER_DATES);
    PostYearly("halloween", "push-1031", 31, 9);
    PostDated("thanksgiving", "push-thanks", THANKSGIVING_DATES);

    // The three Christmas days against one reading of the clock.
    const Utils::Time now = Now();
    Post(Utils::String("xmas23"), "push-1223", NextYearly(now, 23, 11));
    Post(Utils::String("xmas24"), "push-1224", NextYearly(now, 24, 11));
    Post(Utils::String("xmas25"), "push-1225", NextYearly(now, 25, 11));
}
