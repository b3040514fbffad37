#pragma once
// Damage from a monster's body or strike box to the hero touching it: a
// Vozurur::HurtMsg of type 0 to every body of a set whose actor is of class
// exactly "Vozurur.Player". A hero standing in a monster is sent a message
// every frame, so the messages are kept and sent again once delivered: after
// the first frames no strike allocates.
#include <vector>

#include "Engine/Physics/phys_RigidBody2D.h"

namespace Core {
class Actor;
}

namespace Vozurur {

class HurtMsg;

class HeroStrike
{
public:
    HeroStrike() = default;
    // Lets go of the kept messages; one still queued is freed once delivered.
    ~HeroStrike();
    HeroStrike(const HeroStrike&) = delete;
    HeroStrike& operator=(const HeroStrike&) = delete;

    // The hero's actor of the body, or null (no user data, or an actor of another class).
    static Core::Actor* HeroOf(const Phys::PhysicsBody* body);

    // Posts the damage to every hero among the bodies; answers how many were sent.
    u32 strike(const Phys::BodySet& bodies, u32 nDamage);

    size_t getKeptCount() const { return m_Messages.size(); }

private:
    // A kept message that is not queued any more, or a new one kept from now on.
    HurtMsg* freeMessage();

    std::vector<HurtMsg*> m_Messages; // one reference each of our own
};

} // namespace Vozurur
