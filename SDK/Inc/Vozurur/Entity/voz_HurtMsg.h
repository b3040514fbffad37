#pragma once
// The one kind of damage between entities: posted to the receiver with
// Core::Actor::postMessage (which takes the sender's reference) and delivered
// to its onMessage at the end of the frame.
#include "Engine/Actor/core_Actor.h"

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

protected:
    ~HurtMsg() override = default;
};

} // namespace Vozurur
