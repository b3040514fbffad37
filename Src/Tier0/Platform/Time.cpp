// Calendar time over the C library's local-time functions.
#include <ctime>

#include "Tier0/Platform/util_Time.h"

namespace Utils {

Time Time::Now()
{
    return Time(i64(time(nullptr)));
}

Time::LocalDate Time::ToLocalDate() const
{
    const time_t seconds = time_t(m_nSeconds);
    struct tm fields = {};
    LocalDate date;
    if (!localtime_r(&seconds, &fields))
        return date;
    date.second = fields.tm_sec;
    date.minute = fields.tm_min;
    date.hour = fields.tm_hour;
    date.day = fields.tm_mday;
    date.month = fields.tm_mon;
    date.year = fields.tm_year + 1900;
    date.weekday = fields.tm_wday;
    date.yearDay = fields.tm_yday;
    return date;
}

Time Time::FromLocalDate(const LocalDate& date)
{
    return Make(date.day, date.month, date.year, date.hour, date.minute, date.second);
}

Time Time::Make(int day, int month, int year, int hour, int minute, int second)
{
    struct tm fields = {};
    fields.tm_sec = second;
    fields.tm_min = minute;
    fields.tm_hour = hour;
    fields.tm_mday = day;
    fields.tm_mon = month;
    fields.tm_year = year - 1900;
    fields.tm_isdst = -1;
    return Time(i64(mktime(&fields)));
}

i32 Time::DiffSeconds(const Time& a, const Time& b)
{
    return i32(u32(u64(a.m_nSeconds)) - u32(u64(b.m_nSeconds)));
}

String Time::Format() const
{
    const time_t seconds = time_t(m_nSeconds);
    struct tm fields = {};
    char text[64] = "";
    if (localtime_r(&seconds, &fields))
        strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &fields);
    return String(text);
}

} // namespace Utils
