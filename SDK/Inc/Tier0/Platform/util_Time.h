#pragma once
// Calendar time as 64-bit seconds since the epoch, in local time where it is
// split into fields.
#include "Tier0/Utils/util_String.h"

namespace Utils {

class Time
{
public:
    struct LocalDate
    {
        LocalDate() : second(0), minute(0), hour(0), day(1), month(0), year(1970), weekday(0), yearDay(0) {}

        i32 second;  // 0-60
        i32 minute;  // 0-59
        i32 hour;    // 0-23
        i32 day;     // day of the month, 1-31
        i32 month;   // 0-11
        i32 year;    // full year, for example 2015
        i32 weekday; // 0 = Sunday
        i32 yearDay; // day of the year, 0-365
    };

    Time() = default;
    explicit Time(i64 seconds) : m_nSeconds(seconds) {}

    static Time Now();
    void Set(i64 seconds) { m_nSeconds = seconds; }
    i64 Get() const { return m_nSeconds; }

    LocalDate ToLocalDate() const;
    // Second to year are used; the platform decides daylight saving.
    static Time FromLocalDate(const LocalDate& date);
    static Time Make(int day, int month, int year, int hour, int minute, int second);

    void AddDays(int days) { m_nSeconds += i64(days) * 86400; }
    // a - b on the low 32 bits of each, as a 32-bit value.
    static i32 DiffSeconds(const Time& a, const Time& b);
    // Local time as "%Y-%m-%d %H:%M:%S".
    String Format() const;

    bool operator==(const Time& other) const { return m_nSeconds == other.m_nSeconds; }
    bool operator!=(const Time& other) const { return m_nSeconds != other.m_nSeconds; }
    bool operator<(const Time& other) const { return m_nSeconds < other.m_nSeconds; }

private:
    i64 m_nSeconds = 0;
};

} // namespace Utils
