#include "Box2DDrv/phys_Box2DWorldPools.h"

#include <array>

#include <box2d/box2d.h>

#include "Tier0/Utils/util_Debug.h"

namespace Box2d {

namespace {

struct IgnorePairs
{
    void AddPair(void*, void*) {}
};

// The fewest proxies that, all overlapping, make at least that many pairs.
constexpr int CrowdFor(int nPairs)
{
    int n = 1;
    while (n * (n - 1) / 2 < nPairs)
        ++n;
    return n;
}

void PrimeContacts(b2BlockAllocator& allocator)
{
    // Every contact type is a b2Contact with no members of its own, so they
    // share one block size.
    std::array<void*, PRIMED_CONTACTS> blocks;
    for (void*& pBlock : blocks)
        pBlock = allocator.Allocate(sizeof(b2Contact));
    for (void* pBlock : blocks)
        allocator.Free(pBlock, sizeof(b2Contact));
}

void PrimeBroadPhase(b2BroadPhase& broadPhase)
{
    constexpr int CROWD = CrowdFor(PRIMED_PAIRS);
    std::array<int32, CROWD> proxies;
    b2AABB box;
    box.lowerBound.Set(0.0f, 0.0f);
    box.upperBound.Set(1.0f, 1.0f);
    for (int32& proxy : proxies)
        proxy = broadPhase.CreateProxy(box, nullptr);
    IgnorePairs ignore;
    broadPhase.UpdatePairs(&ignore);
    // Destroyed last first, the tree's free nodes chain back in the order of a
    // new tree's, so the world's own proxies get the numbers they would have.
    for (auto it = proxies.rbegin(); it != proxies.rend(); ++it)
        broadPhase.DestroyProxy(*it);
}

} // namespace

void PrimeWorldPools(b2World& world)
{
    const b2ContactManager& contacts = world.GetContactManager();
    if (world.GetBodyCount() != 0 || contacts.m_broadPhase.GetProxyCount() != 0) {
        Utils::LogError("Physics: only an empty world's pools can be primed");
        return;
    }
    // The world hands out its contact manager read-only; the pools it grows
    // are its own and nothing reads them between here and the first body.
    PrimeContacts(*contacts.m_allocator);
    PrimeBroadPhase(const_cast<b2BroadPhase&>(contacts.m_broadPhase));
}

} // namespace Box2d
