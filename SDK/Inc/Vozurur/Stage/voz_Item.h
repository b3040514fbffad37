#pragma once
// "Vozurur.Item": the behaviour of every thing built from a row of the things
// table: chests, breakable items, the key, the door and the pick-ups.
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

protected:
    Item();
    ~Item() override = default;
};

class FClass_Item : public GameClass<Item>
{
};

} // namespace Vozurur
