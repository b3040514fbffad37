// The engine's one registration call: every module's class list, in a fixed
// order (a module's parents are registered by the modules before it), then the
// engine class table. It sits above the engine's subfolders: it includes every
// module's class list, and every module includes Engine/Classes.
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Engine/Actor/core_ActorClasses.h"
#include "Engine/Animation/core_AnimationClasses.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/CutScene/core_CutSceneClasses.h"
#include "Engine/GameObject/core_GameObjectClasses.h"
#include "Engine/Geometry/core_GeometryClasses.h"
#include "Engine/Level/core_LevelClasses.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "Engine/Render2D/core_Render2DClasses.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Engine/Scene/core_SceneContentClasses.h"
#include "Engine/Text/core_TextEffectClasses.h"
#include "Engine/UI/core_ButtonClasses.h"
#include "Engine/UI/core_ListViewClasses.h"
#include "Engine/UI/core_PageViewClasses.h"
#include "Engine/UI/core_TextEntryClasses.h"
#include "Engine/UI/core_UIClasses.h"
#include "Engine/UI/core_WindowClasses.h"
#include "Engine/Visual2D/core_LabelClasses.h"
#include "Engine/Visual2D/core_Skeleton2DClasses.h"
#include "Engine/Visual2D/core_SpriteClasses.h"
#include "Engine/Visual3D/core_Visual3DClasses.h"

namespace Core {

namespace {

bool s_bRegistered = false;
bool s_bTableFilled = false;

// Registration order, then null. Built on first use: a constructor running
// during static initialisation may register the classes.
std::vector<CU::FClass*>& ClassTable()
{
    static std::vector<CU::FClass*> s_Table;
    return s_Table;
}

} // namespace

namespace Detail {

CU::FClass* RegisterDescriptor(CU::FClass* descriptor, const char* parentName)
{
    CU::ComponentService* const service = CU::ComponentService::getInstance();
    const Utils::String name = descriptor->getName();
    const bool bAccepted = service->RegisterClass(descriptor, Utils::String(parentName));
    CU::FClass* const registered = bAccepted ? service->FindClass(name) : nullptr;
    if (registered == descriptor && !s_bTableFilled)
        ClassTable().push_back(registered);
    else if (registered != descriptor)
        delete descriptor;
    return registered;
}

} // namespace Detail

bool AreEngineClassesRegistered()
{
    return s_bRegistered;
}

void RegisterEngineClasses()
{
    if (s_bRegistered)
        return;
    s_bRegistered = true; // descriptors built below may ask for classes already listed
    RegisterSceneClasses();
    RegisterAnimationClasses();
    RegisterSceneContentClasses();
    RegisterLevelClasses();
    RegisterGeometryClasses();
    RegisterCutSceneClasses();
    RegisterGameObjectClasses();
    RegisterActorClasses();
    RegisterPhysicsClasses();
    RegisterTextEffectClasses();
    RegisterMaterial2DClasses();
    RegisterUIClasses();
    RegisterRender2DClasses();
    RegisterLabelClasses();
    RegisterWindowClasses();
    RegisterVisual3DClasses();
    RegisterSpriteClasses();
    RegisterSkeleton2DClasses();
    RegisterTextEntryClasses();
    RegisterListViewClasses();
    RegisterPageViewClasses();
    RegisterButtonClasses();
    ClassTable().push_back(nullptr);
    s_bTableFilled = true;
    __PTR_GLOBAL->pClassService = CU::ComponentService::getInstance();
    __PTR_GLOBAL->ppClassTable = ClassTable().data();
}

} // namespace Core
