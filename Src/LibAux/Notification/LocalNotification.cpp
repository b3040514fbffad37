#include "LibAux/Notification/os_LocalNotification.h"

#include "LibAux/Notification/os_LocalNotificationStore.h"
#include "Tier0/Utils/util_Debug.h"

namespace OS {

LocalNotification* LocalNotification::getInstance()
{
    static LocalNotification s_Instance;
    return &s_Instance;
}

LocalNotification::LocalNotification()
{
    for (const StoredNotification& stored : LocalNotificationStore::Load()) {
        Utils::Time::LocalDate date;
        date.year = stored.year;
        date.month = stored.month - 1;
        date.day = stored.day;
        date.hour = stored.hour;
        date.minute = stored.minute;
        date.second = stored.second;
        SNotify notify;
        notify.fireTime = Utils::Time::FromLocalDate(date);
        notify.alertBody = stored.alertBody;
        notify.alertAction = stored.alertAction;
        notify.soundName = stored.soundName;
        notify.badgeNumber = 0;
        notify.id = stored.id;
        m_Scheduled.insert(NotifyMap::value_type(notify.id, notify)); // a repeated id keeps the first
    }
}

void LocalNotification::RegisterSettings()
{
    m_nRegisteredTypes = SETTINGS_TYPES;
}

bool LocalNotification::schedule(const SNotify* notify)
{
    if (!notify)
        return false;
    if (m_Scheduled.count(notify->id) != 0) {
        Utils::LogError("LocalNotification::schedule: dupliated id [%s].", notify->id.c_str());
        return false;
    }
    const Utils::Time::LocalDate date = notify->fireTime.ToLocalDate();
    StoredNotification stored;
    stored.year = date.year;
    stored.month = date.month + 1;
    stored.day = date.day;
    stored.hour = date.hour;
    stored.minute = date.minute;
    stored.second = date.second;
    stored.fireTime = LocalNotificationStore::LocalFireTime(stored.year, stored.month, stored.day, stored.hour,
                                                            stored.minute, stored.second);
    stored.alertBody = notify->alertBody;
    stored.soundName = notify->soundName;
    stored.badge = notify->badgeNumber;
    stored.id = notify->id;

    std::vector<StoredNotification> entries = LocalNotificationStore::Load();
    entries.push_back(stored);
    LocalNotificationStore::Save(entries);
    m_Scheduled.insert(NotifyMap::value_type(notify->id, *notify));
    return true;
}

void LocalNotification::cancelAll()
{
    LocalNotificationStore::Save(std::vector<StoredNotification>());
    m_Scheduled.clear();
}

void LocalNotification::onReceived(const Utils::String& id)
{
    if (m_Scheduled.erase(id) == 0)
        return;
    // A delivered notification is no longer on the platform's list.
    std::vector<StoredNotification> entries = LocalNotificationStore::Load();
    for (std::vector<StoredNotification>::iterator it = entries.begin(); it != entries.end(); ++it) {
        if (it->id == id) {
            entries.erase(it);
            LocalNotificationStore::Save(entries);
            break;
        }
    }
}

} // namespace OS
