#pragma once
// The streaming sources that are playing, refilled by the audio thread about
// every 33 ms (the class name is spelled as its callers spell it). A pass holds
// the lock from start to end, so a source that has left the list under the
// lock is no longer being refilled. Sources join and leave with the lock held.
#include <vector>

#include "Tier0/Platform/util_Thread.h"

namespace OAL {

class ALAudioSource;

class ALStreamNanager
{
public:
    static ALStreamNanager* getInstance();

    // Callers hold the lock. Lists the source once; null is ignored.
    void AddStream(ALAudioSource* source);
    // Callers hold the lock. Nothing happens for a source not listed.
    void RemoveStream(ALAudioSource* source);
    // One refill pass of every listed source, under the lock; a stream that has
    // played to its end leaves the list, the others keep their order.
    void Update();

    Utils::Mutex& GetLock() { return m_Lock; }
    // Callers hold the lock.
    const std::vector<ALAudioSource*>& GetStreams() const { return m_Streams; }

private:
    ALStreamNanager();

    std::vector<ALAudioSource*> m_Streams; // not owned, in order of joining
    Utils::Mutex m_Lock;                   // guards m_Streams
};

} // namespace OAL
