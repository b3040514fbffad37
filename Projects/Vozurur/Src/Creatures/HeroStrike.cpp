#include "Vozurur/Creatures/voz_HeroStrike.h"

#include "Component/cu_Class.h"
#include "Engine/Actor/core_Actor.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Entity/voz_HurtMsg.h"

namespace Vozurur {

HeroStrike::~HeroStrike()
{
    for (HurtMsg* message : m_Messages)
        message->Release();
}

Core::Actor* HeroStrike::HeroOf(const Phys::PhysicsBody* body)
{
    static const u32 s_nPlayerClass = CU::FClass::hashName(Utils::String(Player::CLASS_NAME));
    // Bodies carry their owner's actor as user data (or nothing).
    Core::Actor* const actor = body ? static_cast<Core::Actor*>(body->GetUserData()) : nullptr;
    return actor && actor->isClass(s_nPlayerClass) ? actor : nullptr;
}

u32 HeroStrike::strike(const Phys::BodySet& bodies, u32 nDamage)
{
    u32 nSent = 0;
    for (Phys::PhysicsBody* const body : bodies) {
        Core::Actor* const hero = HeroOf(body);
        if (!hero)
            continue;
        HurtMsg* const message = freeMessage();
        message->m_nType = HurtMsg::TYPE_HIT;
        message->m_nDamage = nDamage;
        message->AddRef(); // the queue's, released once delivered
        Core::Actor::postMessage(hero, message);
        ++nSent;
    }
    return nSent;
}

HurtMsg* HeroStrike::freeMessage()
{
    // Only our own reference left: delivered (or dropped) and not held by anyone.
    for (HurtMsg* message : m_Messages)
        if (message->GetRefCount() == 1)
            return message;
    m_Messages.push_back(new HurtMsg(HurtMsg::TYPE_HIT, 0));
    return m_Messages.back();
}

} // namespace Vozurur
