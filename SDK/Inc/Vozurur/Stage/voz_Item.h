#pragma once
// "Vozurur.Item": the behaviour of every thing built from a row of the things
// table: chests, breakable items, the key, the door and the pick-ups. Chests
// and breakable items count the hero's strikes down: a chest opens and spills
// its contents, a breakable item breaks into loot (or the stage's star) and
// pieces. Every other thing ignores strikes.
#include "Vozurur/Entity/voz_AEntity.h"

namespace Vozurur {

struct ThingRecord;

class Item : public AEntity
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Item";

    // One reference for the caller.
    static Item* Create();

    const ThingRecord* m_pRecord = nullptr; // the thing's row, set by the spawner; not owned
    i32 m_nHits = 0;                        // hits still needed; may go below 0
    bool m_bHoldsStar = false;              // this breakable item hides the stage's star

    // A thrown loot thing's state as a new one's: the row and its hits, not
    // broken, hiding no star. Spawners call it on a new item and on one taken
    // back from the parked objects.
    void prepare(const ThingRecord& record);

    // Each hurt message counts one hit, whatever its damage.
    void onMessage(Core::Actor::AMsg* message) override;
    // Nothing: an item has no states and never ticks.
    void start() override {}

protected:
    Item();
    ~Item() override = default;

private:
    void hitChest();
    void hitBreakable();

    bool m_bBroken = false; // gone at the end of this frame: later hits of the frame count nothing
};

class FClass_Item : public GameClass<Item>
{
};

} // namespace Vozurur
