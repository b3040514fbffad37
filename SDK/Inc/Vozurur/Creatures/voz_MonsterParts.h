#pragma once
// The named parts a monster's object file provides ("all", "monster",
// "blood-nd", "blood", the cutscene's "hit", "attackL", "attackR"), looked up
// on the monster's game object when a step needs them. Content without a part
// is tolerated: the step that needs it is skipped, and the first miss of each
// part is logged once per monster.
#include "Tier0/Utils/util_String.h"

namespace CU {
class Component;
}

namespace Core {
class GameObject;
class Node;
} // namespace Core

namespace Vozurur {

class MonsterParts
{
public:
    enum Part : u32
    {
        PART_TURN = 0,      // "all": turned to face the walking direction
        PART_MODEL,         // "monster": its attached entity is the animated model
        PART_HEALTH_GROUP,  // "blood-nd": shown once the monster is hurt
        PART_HEALTH_BAR,    // "blood": its attached entity is the health bar
        PART_HIT,           // the cutscene's animation "hit"
        PART_STRIKE_LEFT,   // "attackL": a collider, the strike box on the left
        PART_STRIKE_RIGHT,  // "attackR": the same on the right
        PART_COUNT
    };

    // The name content files the part under.
    static const Utils::String& GetName(Part part);
    // The game object holding the monster's component, or null.
    static Core::GameObject* GetObject(const CU::Component& monster);

    // The node filed under the part's name on the monster's game object, or
    // null (the miss reported).
    Core::Node* findNode(const CU::Component& monster, Part part);
    // Logs the part as missing, the first time for this monster only.
    void reportMissing(const CU::Component& monster, Part part);
    bool wasReported(Part part) const { return (m_nReported & (1u << part)) != 0; }

private:
    u32 m_nReported = 0; // one bit per part already logged
};

} // namespace Vozurur
