#pragma once
// Every live source, so that a change of the master volume reaches them all.
// A source enters when it is made and leaves when it is destroyed; the manager
// owns none of them.
#include <vector>

namespace Ad {
class AudioSource;
}

namespace OAL {

class ALSourceManager
{
public:
    static ALSourceManager* getInstance();

    // Lists the source once; null is ignored.
    void Add(Ad::AudioSource* source);
    void Remove(Ad::AudioSource* source);
    // Sets every listed source's volume again to its own value, so that its
    // gain follows the new master volume.
    void UpdateVolumes();

    const std::vector<Ad::AudioSource*>& GetSources() const { return m_Sources; }

private:
    ALSourceManager() = default;

    std::vector<Ad::AudioSource*> m_Sources; // in order of making
};

} // namespace OAL
