#include "Vozurur/Classes/voz_GameClasses.h"

#include "Component/cu_ComponentService.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Runtime/core_Global.h"
#include "Vozurur/Classes/voz_BossClasses.h"
#include "Vozurur/Creatures/voz_Archer.h"
#include "Vozurur/Creatures/voz_FlyMonster.h"
#include "Vozurur/Creatures/voz_FlyMonster1.h"
#include "Vozurur/Creatures/voz_FlyMonster2.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Creatures/voz_RunMonster.h"
#include "Vozurur/Creatures/voz_RunMonster1.h"
#include "Vozurur/Creatures/voz_RunMonster2.h"
#include "Vozurur/Creatures/voz_RunMonster3.h"
#include "Vozurur/Creatures/voz_RunMonster4.h"
#include "Vozurur/Stage/voz_Arrow.h"
#include "Vozurur/Stage/voz_Chop.h"
#include "Vozurur/Stage/voz_Item.h"
#include "Vozurur/Stage/voz_Moving.h"
#include "Vozurur/Stage/voz_Repawn.h"
#include "Vozurur/Stage/voz_Sign.h"

namespace Vozurur {

void RegisterGameClasses()
{
    // The parents "Core.Actor" and "CU.Component" come with the engine's classes.
    Core::EnsureEngineClasses();
    CU::ComponentService* const service =
        Core::__PTR_GLOBAL->pClassService ? Core::__PTR_GLOBAL->pClassService : CU::ComponentService::getInstance();
    const Utils::String ACTOR("Core.Actor");
    const Utils::String ENTITY(AEntity::CLASS_NAME);

    service->Register<FClass_AEntity>(ACTOR);
    service->Register<FClass_Player>(ENTITY);
    service->Register<FClass_RunMonster>(ENTITY);
    service->Register<FClass_Archer>(ENTITY);
    service->Register<FClass_FlyMonster1>(ENTITY);
    service->Register<FClass_Moving>(ACTOR);
    service->Register<FClass_Arrow>(ACTOR);
    service->Register<FClass_Sign>(ACTOR);
    service->Register<FClass_Repawn>(Utils::String("CU.Component"));
    service->Register<FClass_Item>(ENTITY);
    service->Register<FClass_FlyMonster>(ENTITY);
    service->Register<FClass_RunMonster1>(ENTITY);
    service->Register<FClass_RunMonster2>(ENTITY);
    service->Register<FClass_RunMonster3>(ENTITY);
    service->Register<FClass_RunMonster4>(ENTITY);
    service->Register<FClass_FlyMonster2>(ENTITY);
    service->Register<FClass_Chop>(ENTITY);
    service->Register<FClass_Boss1>(ENTITY);
    service->Register<FClass_Boss2>(ENTITY);
    service->Register<FClass_Boss3>(ENTITY);
    service->Register<FClass_Boss4>(ENTITY);
    service->Register<FClass_Boss5>(ENTITY);
    service->Register<FClass_Boss6>(ENTITY);
    service->Register<FClass_Boss7>(ENTITY);
}

} // namespace Vozurur
