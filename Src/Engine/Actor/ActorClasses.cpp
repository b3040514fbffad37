// The class descriptors of actors and scene managers. Actors are made by the
// game's own classes; a scene manager can be created by name, with its ambient
// colour and physics settings as properties.
#include "ActorClassTable.h"
#include "Component/cu_ComponentService.h"
#include "Engine/Actor/core_ActorClasses.h"
#include "Engine/Scene/core_SceneManager.h"

namespace Core {

namespace {

const char* const CLASS_NAMES[ACTOR_CLASS_COUNT] = {"Core.Actor", "Core.SceneManager"};

class FClass_Actor : public CU::FCComponent
{
public:
    FClass_Actor() { setName(CLASS_NAMES[ACTOR_CLASS_ACTOR]); }
};

class FClass_SceneManager : public CU::FCObject
{
public:
    FClass_SceneManager()
    {
        setName(CLASS_NAMES[ACTOR_CLASS_SCENE_MANAGER]);
        bind("Ambient",   &SceneManager::getAmbientColour, &SceneManager::setAmbientColour).display("AmbientColour");
        bind("UsePhys",   &SceneManager::getUsePhysics, &SceneManager::setUsePhysics).display("UsePhysics");
        bind("PhysScale", &SceneManager::getPhysicsScale, &SceneManager::setPhysicsScale);
        bind("Gravity",   &SceneManager::getGravity, &SceneManager::setGravity);
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeInstance(record, SceneManager::create());
    }
};

struct ActorClassTable
{
    CU::FClass* m_apClasses[ACTOR_CLASS_COUNT];

    ActorClassTable()
    {
        CU::ComponentService* const service = CU::ComponentService::getInstance();
        m_apClasses[ACTOR_CLASS_ACTOR] = service->Register<FClass_Actor>("CU.Component");
        m_apClasses[ACTOR_CLASS_SCENE_MANAGER] = service->Register<FClass_SceneManager>("CU.Object");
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
