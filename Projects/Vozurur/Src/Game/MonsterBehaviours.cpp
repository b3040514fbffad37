#include "MonsterBehaviours.h"

#include "Vozurur/Creatures/voz_Archer.h"
#include "Vozurur/Creatures/voz_FlyMonster.h"
#include "Vozurur/Creatures/voz_FlyMonster1.h"
#include "Vozurur/Creatures/voz_FlyMonster2.h"
#include "Vozurur/Creatures/voz_RunMonster.h"
#include "Vozurur/Creatures/voz_RunMonster1.h"
#include "Vozurur/Creatures/voz_RunMonster2.h"
#include "Vozurur/Creatures/voz_RunMonster3.h"
#include "Vozurur/Creatures/voz_RunMonster4.h"
#include "Vozurur/Game/voz_MonsterRecord.h"

namespace Vozurur {

namespace {

enum : u32
{
    SPAWN_ARCHER = 1,
    SPAWN_WALKER = 2,
    SPAWN_FLYING_SHOOTER = 3,
    SPAWN_FLYING_MOVER = 4,
};

enum : u32
{
    KIND_RUN_MONSTER = 101,
    KIND_RUN_MONSTER1 = 102,
    KIND_RUN_MONSTER2 = 103,
    KIND_RUN_MONSTER3 = 104,
    KIND_RUN_MONSTER4 = 105,
    KIND_FLY_MONSTER = 201,
};

// A behaviour class that keeps its record is handed it before it is attached;
// one that does not yet is attached as it is.
template <class T> auto GiveRecord(T& behaviour, MonsterRecord* record, int) -> decltype(behaviour.setRecord(record), void())
{
    behaviour.setRecord(record);
}
template <class T> void GiveRecord(T&, MonsterRecord*, long)
{
}

template <class T> CU::Component* Make(MonsterRecord* record)
{
    T* const behaviour = T::Create();
    GiveRecord(*behaviour, record, 0);
    return behaviour;
}

} // namespace

CU::Component* MakeWalkerBehaviour(MonsterRecord* record)
{
    switch (record->m_nKind) {
    case KIND_RUN_MONSTER:
        return Make<RunMonster>(record);
    case KIND_RUN_MONSTER1:
        return Make<RunMonster1>(record);
    case KIND_RUN_MONSTER2:
        return Make<RunMonster2>(record);
    case KIND_RUN_MONSTER3:
        return Make<RunMonster3>(record);
    case KIND_RUN_MONSTER4:
        return Make<RunMonster4>(record);
    default:
        return nullptr;
    }
}

bool IsWalkerKind(u32 nKind)
{
    return nKind >= KIND_RUN_MONSTER && nKind <= KIND_RUN_MONSTER4;
}

CU::Component* MakeMonsterBehaviour(u32 nSpawnType, MonsterRecord* record)
{
    switch (nSpawnType) {
    case SPAWN_ARCHER:
        return Make<Archer>(record);
    case SPAWN_WALKER:
        return MakeWalkerBehaviour(record);
    case SPAWN_FLYING_SHOOTER:
        return Make<FlyMonster1>(record);
    case SPAWN_FLYING_MOVER:
        return record->m_nKind == KIND_FLY_MONSTER ? Make<FlyMonster>(record) : Make<FlyMonster2>(record);
    default:
        return nullptr;
    }
}

} // namespace Vozurur
