#pragma once
// "Vozurur.Repawn": a spawn point of a stage's map, where the level builder
// puts the hero, a monster, the key, the door, a chest or an item. Every point
// enters the program-wide spawn-point list when it is made and leaves it when
// it is destroyed, so the list never holds a dead point.
#include <vector>

#include "Component/cu_Component.h"
#include "Vozurur/Classes/voz_GameClass.h"

namespace Vozurur {

class Repawn : public CU::Component
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Repawn";

    // The kinds, as property "Type" stores them; any other value is ignored.
    enum Type : u32
    {
        PLAYER = 0,
        MONSTER1 = 1,
        MONSTER2 = 2,
        MONSTER3 = 3,
        MONSTER4 = 4,
        KEY = 5,
        DOOR = 6,
        CHEST = 7,
        ITEM = 8,
    };

    // One reference for the caller.
    static Repawn* Create();

    // The points alive, in creation order; holds no references. The level
    // builder reads and empties it.
    static std::vector<Repawn*>& spawnPoints();

    u32 m_nType = MONSTER1; // "Type"

protected:
    Repawn();
    ~Repawn() override;
};

// "Type" (u32) with the choices "Player", "Monster1" ... "Monster4", "Key",
// "Door", "Chest", "Item".
class FClass_Repawn : public GameClass<Repawn>
{
public:
    FClass_Repawn();
    // Empties the list, then the kinds' names in value order.
    void getTypeNames(CU::Component* component, std::vector<Utils::String>& names) const;
};

} // namespace Vozurur
