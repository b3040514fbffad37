#include <algorithm>

#include "Tier0/Base/base_EventDispatcher.h"

namespace Base {

EventListener::~EventListener()
{
    // Unregistering edits the set, so walk a copy.
    const std::set<EventDispatcher*> dispatchers = m_Dispatchers;
    for (EventDispatcher* dispatcher : dispatchers)
        dispatcher->UnregisterListener(this);
}

EventDispatcher::~EventDispatcher()
{
    for (EventListener* listener : m_Listeners)
        listener->m_Dispatchers.erase(this);
}

void EventDispatcher::RegisterListener(EventListener* listener)
{
    if (!listener || std::find(m_Listeners.begin(), m_Listeners.end(), listener) != m_Listeners.end())
        return;
    m_Listeners.push_back(listener);
    listener->m_Dispatchers.insert(this);
}

void EventDispatcher::UnregisterListener(EventListener* listener)
{
    const auto it = std::find(m_Listeners.begin(), m_Listeners.end(), listener);
    if (it == m_Listeners.end())
        return;
    m_Listeners.erase(it);
    listener->m_Dispatchers.erase(this);
}

void EventDispatcher::ProcessEvent(EventArgs* args)
{
    if (!m_bEnabled || !args)
        return;
    // A listener may unregister itself (or another) while it runs.
    const std::vector<EventListener*> listeners = m_Listeners;
    for (EventListener* listener : listeners) {
        if (std::find(m_Listeners.begin(), m_Listeners.end(), listener) == m_Listeners.end())
            continue;
        if (listener->IsEnabled())
            listener->OnEvent(args);
    }
}

} // namespace Base
