#pragma once
// The end-of-frame release set: an object handed to it gives the set one
// reference (Add takes none of its own), which the engine root's flush drops at
// the end of the frame, after the actor messages and before the handler queue.
// Actors use it to destroy their node once the frame's messages are out.
//
// A node that dies before the flush (its level was unloaded in the same frame,
// taking the handed reference with it) leaves the set from its destructor, so
// the flush never releases a freed object.
#include <cstddef>
#include <vector>

#include "Tier0/Utils/util_FlatSet.h"

namespace Utils {
class RefCount;
}

namespace Core {

class DeferredRelease
{
public:
    static DeferredRelease* getInstance();
    // At exit the objects still listed are not released.
    DeferredRelease() = default;
    DeferredRelease(const DeferredRelease&) = delete;
    DeferredRelease& operator=(const DeferredRelease&) = delete;

    // Takes over one reference of the object, dropped at the next Flush; an
    // object already in the set is not added again (it loses one reference,
    // not two). Null is ignored.
    void Add(Utils::RefCount* object);
    // Takes an object that is being destroyed out of the set, and out of a
    // flush in progress, without releasing it.
    void Forget(const Utils::RefCount* object);
    // Releases every object of the set once, in increasing address order, and
    // empties it. Objects added while it runs wait for the next flush.
    void Flush();

    bool Contains(const Utils::RefCount* object) const;
    size_t GetCount() const { return m_Objects.size(); }

    // False once the program-wide instance has been destroyed at exit.
    static bool IsAlive();

private:
    Utils::FlatSet<Utils::RefCount*> m_Objects; // one handed reference each
    std::vector<Utils::RefCount*> m_Flushing;   // the batch a flush is releasing; null once released or forgotten
};

} // namespace Core
