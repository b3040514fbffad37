#pragma once
// Hands events to its listeners in registration order.
#include <cstddef>
#include <vector>

#include "Tier0/Base/base_EventListener.h"

namespace Base {

class EventDispatcher
{
public:
    EventDispatcher() = default;
    // Detaches itself from every listener still registered.
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Appends the listener once; null and repeats are ignored.
    virtual void RegisterListener(EventListener* listener);
    // Removes the listener; one that is not registered is ignored.
    void UnregisterListener(EventListener* listener);
    // Delivers the event to each enabled listener while the dispatcher is enabled.
    void ProcessEvent(EventArgs* args);

    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    bool IsEnabled() const { return m_bEnabled; }
    size_t GetListenerCount() const { return m_Listeners.size(); }

private:
    std::vector<EventListener*> m_Listeners;
    bool m_bEnabled = true;
};

} // namespace Base
