#include "Engine/Physics/phys_PhysicsBody.h"

#include <atomic>

namespace Phys {

u64 PhysicsBody::NextMadeOrder()
{
    // Only the order matters, so the count carries on from one world (and
    // one launch) to the next.
    static std::atomic<u64> s_nMade{0};
    return ++s_nMade;
}

} // namespace Phys
