#pragma once
// The streaming sources that are playing, refilled by the audio thread about
// every 33 ms (the class name is spelled as its callers spell it). Sources
// join and leave the list with the lock held; the pass takes it itself.
// The list and the refill arrive with the streaming sources: until then a pass
// only takes the lock.
#include "Tier0/Platform/util_Thread.h"

namespace OAL {

class ALStreamNanager
{
public:
    static ALStreamNanager* getInstance();

    // One refill pass of every listed source, under the lock.
    void Update();
    Utils::Mutex& GetLock() { return m_Lock; }

private:
    ALStreamNanager() = default;

    Utils::Mutex m_Lock; // guards the list of streaming sources
};

} // namespace OAL
