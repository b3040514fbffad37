#pragma once
// Which behaviour component a monster gets: by the spawn type of its point and
// the kind of its record.
//
//   spawn type 1: Archer; 2: RunMonster ... RunMonster4 for kinds 101 ... 105,
//   none for other kinds; 3: FlyMonster1; 4: FlyMonster for kind 201, else
//   FlyMonster2.
#include "Tier0/Utils/util_Types.h"

namespace CU {
class Component;
}

namespace Vozurur {

struct MonsterRecord;

// A new behaviour holding one reference, given the record; null when the
// monster gets none.
CU::Component* MakeMonsterBehaviour(u32 nSpawnType, MonsterRecord* record);
// The walker of the record's kind (101 ... 105), or null for any other kind.
CU::Component* MakeWalkerBehaviour(MonsterRecord* record);
// The kind is one of the walkers' (101 ... 105).
bool IsWalkerKind(u32 nKind);

} // namespace Vozurur
