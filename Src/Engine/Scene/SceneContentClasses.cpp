// The scene manager's descriptor (its ambient colour and physics settings as
// properties).
#include "Component/cu_ComponentService.h"
#include "Engine/Scene/core_SceneContentClasses.h"
#include "Engine/Scene/core_SceneManager.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

namespace {

class FClass_SceneManager : public CU::FCComponent
{
public:
    FClass_SceneManager()
    {
        setName(EngineClass<SceneManager>::NAME);
        bind("Ambient",   &SceneManager::getAmbientColour, &SceneManager::setAmbientColour).describe("AmbientColour");
        bind("UsePhys",   &SceneManager::getUsePhysics, &SceneManager::setUsePhysics).affectsOthers().describe("UsePhysics");
        bind("PhysScale", &SceneManager::getPhysicsScale, &SceneManager::setPhysicsScale)
            .visibleIf(&FClass_SceneManager::getSysUnitVisi);
        bind("Gravity",   &FClass_SceneManager::getGravity, &FClass_SceneManager::setGravity)
            .visibleIf(&FClass_SceneManager::getSysUnitVisi);
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeInstance(record, SceneManager::create());
    }

    bool getSysUnitVisi(CU::Component* component) const
    {
        const SceneManager* const scene = dynamic_cast<SceneManager*>(component);
        return scene && scene->getUsePhysics();
    }

    // Levels store a three-component gravity; the scene's physics is planar
    // and keeps x and y.
    Math::Vector3 getGravity(CU::Component* component) const
    {
        const SceneManager* const scene = dynamic_cast<SceneManager*>(component);
        return scene ? Math::Vector3(scene->getGravity().x, scene->getGravity().y, 0.0f) : Math::Vector3::ZERO;
    }
    void setGravity(CU::Component* component, const Math::Vector3& gravity)
    {
        if (SceneManager* const scene = dynamic_cast<SceneManager*>(component))
            scene->setGravity(Math::Vector2(gravity.x, gravity.y));
    }
};

} // namespace

CU::FClass* EngineClass<SceneManager>::newDescriptor()
{
    return new FClass_SceneManager();
}

} // namespace Core
