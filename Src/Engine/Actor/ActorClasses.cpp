// The class descriptor of actors; actors are made by the game's own classes.
#include "ActorClassTable.h"
#include "Component/cu_ComponentService.h"
#include "Engine/Actor/core_ActorClasses.h"

namespace Core {

namespace {

const char* const CLASS_NAMES[ACTOR_CLASS_COUNT] = {"Core.Actor"};

class FClass_Actor : public CU::FCComponent
{
public:
    FClass_Actor() { setName(CLASS_NAMES[ACTOR_CLASS_ACTOR]); }
};

struct ActorClassTable
{
    CU::FClass* m_apClasses[ACTOR_CLASS_COUNT];

    ActorClassTable()
    {
        CU::ComponentService* const service = CU::ComponentService::getInstance();
        m_apClasses[ACTOR_CLASS_ACTOR] = service->Register<FClass_Actor>("CU.Component");
    }
};

const ActorClassTable& Table()
{
    static const ActorClassTable s_Table;
    return s_Table;
}

} // namespace

void RegisterActorClasses()
{
    Table();
}

CU::FClass* GetActorClass(ActorClassId id)
{
    return id < ACTOR_CLASS_COUNT ? Table().m_apClasses[id] : nullptr;
}

} // namespace Core
