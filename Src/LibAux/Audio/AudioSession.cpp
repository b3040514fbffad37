#include "LibAux/Audio/oal_AudioSession.h"

#include <algorithm>

namespace OAL {

AudioSession* AudioSession::getInstance()
{
    static AudioSession session;
    return &session;
}

void AudioSession::AddObserver(Observer* observer)
{
    if (observer && std::find(m_Observers.begin(), m_Observers.end(), observer) == m_Observers.end())
        m_Observers.push_back(observer);
}

void AudioSession::RemoveObserver(Observer* observer)
{
    m_Observers.erase(std::remove(m_Observers.begin(), m_Observers.end(), observer), m_Observers.end());
}

// Observers are walked over a copy: one may unregister itself from its handler.
void AudioSession::PostInterruption(u32 nType)
{
    const std::vector<Observer*> observers = m_Observers;
    for (Observer* observer : observers)
        observer->OnInterruption(nType);
}

void AudioSession::PostBecameActive()
{
    const std::vector<Observer*> observers = m_Observers;
    for (Observer* observer : observers)
        observer->OnBecameActive();
}

} // namespace OAL
