#pragma once
// One row of "data/things.dbc": a key, door, chest, breakable item, pick-up or
// the boss gem. Owned by the game mode.
#include "Tier0/Utils/util_String.h"

namespace Vozurur {

struct ThingRecord
{
    enum Type : u32
    {
        TYPE_KEY = 5,
        TYPE_DOOR = 6,
        TYPE_CHEST = 7,
        TYPE_BREAKABLE = 8,
        TYPE_STAR = 105, // pick-ups are 100 to 114; this one is the stage star
        TYPE_GEM = 200,
    };

    u32 m_nId = 0;               // column 0
    bool m_bBreakable = false;   // column 2: hits damage the thing
    u32 m_nHits = 0;             // column 3: hits it takes
    u32 m_nValue = 0;            // column 6: golds of a gold pick-up
    Utils::String m_ObjectFile;  // column 4: the ".obj" it is built from
    u32 m_nType = 0;             // column 5: see Type
    Utils::String m_Sound;       // column 7: played when hit or picked up
    Utils::String m_EffectOrIcon; // column 8: break effect object, or pick-up image
    Utils::String m_Icon;         // column 9 when the table has it: the thing's own picture, for windows that show it
};

// Records ordered by their table's id, then kind: a map of records made in
// this order makes the same objects in the same order in every run (their
// addresses would not).
struct ThingRecordOrder
{
    bool operator()(const ThingRecord* a, const ThingRecord* b) const
    {
        return a->m_nId != b->m_nId ? a->m_nId < b->m_nId : a->m_nType < b->m_nType;
    }
};

} // namespace Vozurur
