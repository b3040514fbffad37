#pragma once
// Receiver of events. It remembers every dispatcher it is registered with, so
// that its destruction unregisters it everywhere.
#include <set>

#include "Tier0/Base/base_EventArgs.h"

namespace Base {

class EventDispatcher;

class EventListener
{
public:
    EventListener() = default;
    // Unregisters from every dispatcher still holding the listener.
    virtual ~EventListener();
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    virtual void OnEvent(EventArgs* args) = 0;

    // A disabled listener is skipped by the dispatchers.
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsRegisteredWith(const EventDispatcher* dispatcher) const
    {
        return m_Dispatchers.count(const_cast<EventDispatcher*>(dispatcher)) != 0;
    }

private:
    friend class EventDispatcher;

    std::set<EventDispatcher*> m_Dispatchers;
    bool m_bEnabled = true;
};

} // namespace Base
