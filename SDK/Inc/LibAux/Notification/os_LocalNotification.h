#pragma once
// Local notifications: schedules reminders from plain records keyed by a
// string id, never the same id twice, and cancels them all. The platform's
// list of scheduled notifications is a JSON store in the documents folder
// (LocalNotificationStore): scheduling adds to it, cancelling empties it, and
// a new service rebuilds its map from it, so ids scheduled by an earlier run
// stay taken until cancelled. No daemon shows them on this platform. Main
// thread only.
#include <map>

#include "Tier0/Platform/util_Time.h"
#include "Tier0/Utils/util_String.h"

namespace OS {

class LocalNotification
{
public:
    struct SNotify
    {
        Utils::Time fireTime;      // local wall-clock time it fires at
        Utils::String alertBody;   // the text shown
        Utils::String alertAction; // filled only when rebuilt from the store
        Utils::String soundName;
        i32 badgeNumber = 0;       // the application icon's badge when it fires
        Utils::String id;          // the key of the record
    };
    typedef std::map<Utils::String, SNotify> NotifyMap;

    // Notification types registered by RegisterSettings: badge, sound, alert.
    static const u32 SETTINGS_TYPES = 7;

    // Built on first use (rebuilt from the store), destroyed at exit.
    static LocalNotification* getInstance();
    // A fresh service rebuilt from the store (the program uses getInstance;
    // tests make their own to stand for a new process).
    LocalNotification();
    ~LocalNotification() = default;
    LocalNotification(const LocalNotification&) = delete;
    LocalNotification& operator=(const LocalNotification&) = delete;

    // Registers the badge, sound and alert types.
    void RegisterSettings();
    u32 GetRegisteredTypes() const { return m_nRegisteredTypes; }

    // False for null and for an id already scheduled (logged); otherwise the
    // notification goes into the store at the record's local date and time
    // and a copy into the map.
    bool schedule(const SNotify* notify);
    // Empties the store (also of notifications scheduled elsewhere) and the map.
    void cancelAll();
    // A delivered notification: its id leaves the map and the store; nothing
    // when absent.
    void onReceived(const Utils::String& id);

    const NotifyMap& GetScheduled() const { return m_Scheduled; }

private:
    NotifyMap m_Scheduled;
    u32 m_nRegisteredTypes = 0;
};

} // namespace OS
