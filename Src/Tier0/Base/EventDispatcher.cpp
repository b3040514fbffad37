#include <algorithm>

#include "Tier0/Base/base_EventDispatcher.h"

namespace Base {

namespace {

// Listeners a dispatch copies onto the stack; more are copied to the heap.
const size_t FEW_LISTENERS = 16;

} // namespace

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
    // A listener may unregister itself (or another) while it runs, so the walk
    // is over a copy: on the stack for the usual few listeners, so that an
    // event (a key press) allocates nothing.
    EventListener* few[FEW_LISTENERS];
    std::vector<EventListener*> many;
    const size_t count = m_Listeners.size();
    EventListener* const* listeners = few;
    if (count <= FEW_LISTENERS) {
        std::copy(m_Listeners.begin(), m_Listeners.end(), few);
    } else {
        many = m_Listeners;
        listeners = many.data();
    }
    for (size_t i = 0; i < count; ++i) {
        EventListener* const listener = listeners[i];
        if (std::find(m_Listeners.begin(), m_Listeners.end(), listener) == m_Listeners.end())
            continue;
        if (listener->IsEnabled())
            listener->OnEvent(args);
    }
}

} // namespace Base
