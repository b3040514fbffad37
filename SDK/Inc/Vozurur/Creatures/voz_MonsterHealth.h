#pragma once
// A monster's hit points and what a damage message does to them, shared by
// every monster that takes the hero's strikes (walkers, archers, fliers).
//
// A hit that leaves hit points plays the record's hurt sound (column 20 at the
// column-21 pitch, when the engine has an audio pool), lowers the hit points,
// plays the cutscene's "hit" once, shows "blood-nd" and sets the health bar
// on "blood" to hit points / column 2 x 100. A hit of at least the remaining
// hit points kills: hit points 0, the monster's object released at the end of
// the frame, then drops, death effect, experience (column 4) and one living
// monster less, in the order the monster's kind asks for. Once dead, every
// further message is ignored, so a second blow delivered in the same frame
// (a strike and the game mode's kill-all) cannot die twice.
#include "Engine/Actor/core_Actor.h"
#include "Vozurur/Creatures/voz_MonsterParts.h"

namespace Vozurur {

struct MonsterRecord;

class MonsterHealth
{
public:
    // What follows the release on a kill.
    enum DeathOrder : u8
    {
        DROPS_FIRST,      // drops, death effect, experience (walkers, archers)
        EXPERIENCE_FIRST, // experience, drops, death effect (fliers)
    };

    // What a message did.
    enum Outcome : u8
    {
        IGNORED, // not a hit (type other than 0, no hurt message) or already dead
        HURT,
        KILLED,
    };

    // Full health again: the hit points given, alive.
    void reset(u32 nHitPoints)
    {
        m_nHitPoints = nHitPoints;
        m_bDead = false;
    }
    u32 getHitPoints() const { return m_nHitPoints; }
    bool isDead() const { return m_bDead; }

    // One delivered message for the monster actor of that record; the parts
    // tell of missing content once.
    Outcome take(Core::Actor& monster, const MonsterRecord& record, const Core::Actor::AMsg* message,
                 DeathOrder order, MonsterParts& parts);

private:
    void hurt(Core::Actor& monster, const MonsterRecord& record, u32 nDamage, MonsterParts& parts);
    void die(Core::Actor& monster, const MonsterRecord& record, DeathOrder order);

    u32 m_nHitPoints = 0;
    bool m_bDead = false;
};

} // namespace Vozurur
