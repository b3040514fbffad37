// The scene manager's descriptor (its ambient colour and physics settings as
// properties) and the module's registration list (the game object's descriptor
// sits beside it).
#include "Component/cu_ComponentService.h"
#include "Engine/Scene/core_SceneContentClasses.h"
#include "Engine/Scene/core_SceneManager.h"

namespace Core {

namespace {

class FClass_SceneManager : public CU::FCObject
{
public:
    FClass_SceneManager()
    {
        setName(EngineClass<SceneManager>::NAME);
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

} // namespace

CU::FClass* EngineClass<SceneManager>::newDescriptor()
{
    return new FClass_SceneManager();
}

void RegisterSceneContentClasses()
{
    if (!AreEngineClassesRegistered())
        return RegisterEngineClasses(); // the modules before this one hold its parents
    RegisterEngineClass<GameObject>();
    RegisterEngineClass<SceneManager>();
}

} // namespace Core
