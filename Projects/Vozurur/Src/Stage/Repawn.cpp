#include "Vozurur/Stage/voz_Repawn.h"

#include <algorithm>

namespace Vozurur {

namespace {

// The list lives in static storage; a point destroyed after it at exit has
// nothing to leave.
struct SpawnPointList
{
    ~SpawnPointList() { bAlive = false; }
    std::vector<Repawn*> points;
    static inline bool bAlive = true;
};

SpawnPointList& List()
{
    static SpawnPointList s_List;
    return s_List;
}

} // namespace

Repawn* Repawn::Create()
{
    return new Repawn();
}

std::vector<Repawn*>& Repawn::spawnPoints()
{
    return List().points;
}

Repawn::Repawn()
{
    setClass(Utils::String(CLASS_NAME));
    List().points.push_back(this);
}

Repawn::~Repawn()
{
    if (!SpawnPointList::bAlive)
        return;
    std::vector<Repawn*>& points = List().points;
    points.erase(std::remove(points.begin(), points.end(), this), points.end());
}

FClass_Repawn::FClass_Repawn()
{
    bind("Type", &Repawn::m_nType).choices(&FClass_Repawn::getTypeNames);
}

void FClass_Repawn::getTypeNames(CU::Component*, std::vector<Utils::String>& names) const
{
    static const char* const NAMES[] = {"Player", "Monster1", "Monster2", "Monster3", "Monster4",
                                        "Key",    "Door",     "Chest",    "Item"};
    names.assign(std::begin(NAMES), std::end(NAMES));
}

} // namespace Vozurur
