#pragma once
// The end-of-frame release set: objects handed to it lose one reference when
// the engine root flushes it, after the actor messages and before the handler
// queue. Actors use it to destroy their node once the frame's messages are out.
#include <cstddef>
#include <set>

namespace Utils {
class RefCount;
}

namespace Core {

class DeferredRelease
{
public:
    static DeferredRelease* getInstance();
    DeferredRelease() = default;
    DeferredRelease(const DeferredRelease&) = delete;
    DeferredRelease& operator=(const DeferredRelease&) = delete;

    // One release of the object follows at the next Flush; an object already in
    // the set is not added again. Null is ignored. The set keeps the object
    // alive until then, so an owner that drops it earlier (a level unloaded in
    // the same frame) cannot leave a freed object behind: the flush then
    // releases only the set's own hold.
    void Add(Utils::RefCount* object);
    // Releases every object of the set once and empties it. Objects added
    // while it runs wait for the next flush.
    void Flush();

    bool Contains(const Utils::RefCount* object) const;
    size_t GetCount() const { return m_Objects.size(); }

private:
    std::set<Utils::RefCount*> m_Objects; // one hold of our own each
};

} // namespace Core
