#pragma once
// The one kind of damage between entities: posted to the receiver with
// Core::Actor::postMessage (which takes the sender's reference) and delivered
// to its onMessage at the end of the frame. Every swing and shot sends some,
// so their memory is recycled.
#include "Engine/Actor/core_Actor.h"
#include "Tier0/Utils/util_BlockRecycler.h"

namespace Vozurur {

class HurtMsg : public Core::Actor::AMsg
{
public:
    enum : u32
    {
        TYPE_HIT = 0 // the only type sent; receivers ignore every other
    };

    HurtMsg(u32 nType, u32 nDamage) : m_nType(nType), m_nDamage(nDamage) {}

    u32 m_nType;
    u32 m_nDamage;

    // A class made from this one may be larger: that size goes to the heap.
    static void* operator new(size_t nBytes)
    {
        return nBytes == sizeof(HurtMsg) ? Utils::BlockRecycler<sizeof(HurtMsg)>::Take() : ::operator new(nBytes);
    }
    static void operator delete(void* p, size_t nBytes) noexcept
    {
        if (nBytes == sizeof(HurtMsg))
            Utils::BlockRecycler<sizeof(HurtMsg)>::Give(p);
        else
            ::operator delete(p);
    }

    // Memory kept ahead for that many messages alive at once.
    static void stock(size_t nCount) { Utils::BlockRecycler<sizeof(HurtMsg)>::Stock(nCount); }

protected:
    ~HurtMsg() override = default;
};

} // namespace Vozurur
