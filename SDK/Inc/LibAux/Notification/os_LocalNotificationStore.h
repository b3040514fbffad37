#pragma once
// The platform's list of scheduled local notifications: a JSON file in the
// documents folder ("local_notifications.json", mode 0600, replaced whole on
// every change). Each entry holds the fire date as Gregorian calendar fields
// in the default (local) time zone, the fire time those fields give, the
// texts, the badge and the user information's "ID":
//
//   {"notifications": [
//     {"year": 2024, "month": 12, "day": 24, "hour": 23, "minute": 59, "second": 59,
//      "fireTime": 1735081199, "timeZone": "local", "alertBody": "...",
//      "alertAction": "", "soundName": "", "badge": 1, "ID": "xmas24"}]}
//
// A file that does not parse is logged and read as an empty list.
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace OS {

struct StoredNotification
{
    i32 year = 1970;
    i32 month = 1; // 1 to 12
    i32 day = 1;
    i32 hour = 0;
    i32 minute = 0;
    i32 second = 0;
    i64 fireTime = 0; // seconds since the epoch of the local date above
    Utils::String alertBody;
    Utils::String alertAction;
    Utils::String soundName;
    i32 badge = 0;
    Utils::String id;
};

class LocalNotificationStore
{
public:
    static const char* const FILE_NAME; // "local_notifications.json"

    // Every stored entry, in stored order; empty for a missing or bad file.
    static std::vector<StoredNotification> Load();
    // Replaces the file; false (logged) when it cannot be written.
    static bool Save(const std::vector<StoredNotification>& entries);

    // The calendar fields' time in the local zone, daylight saving decided by
    // the system.
    static i64 LocalFireTime(i32 year, i32 month, i32 day, i32 hour, i32 minute, i32 second);

    // The text form and its parse (for the file and its tests). Parse answers
    // false for text that is not such a document.
    static Utils::String Write(const std::vector<StoredNotification>& entries);
    static bool Parse(const Utils::String& text, std::vector<StoredNotification>& out);
};

} // namespace OS
