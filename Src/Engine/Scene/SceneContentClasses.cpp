// The class descriptors of the game object and the scene manager: a scene
// manager can be created by name, with its ambient colour and physics settings
// as properties. The cutscene classes that game objects hold register with them.
#include "Component/cu_ComponentService.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneClasses.h"
#include "Engine/Scene/core_GameObject.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Engine/Scene/core_SceneContentClasses.h"
#include "Engine/Scene/core_SceneManager.h"
#include "Scene/SceneContentClassTable.h"

namespace Core {

namespace {

const char* const CLASS_NAMES[CONTENT_CLASS_COUNT] = {"Core.GameObject", "Core.SceneManager"};

// The node's keys reach a game object through its dynamic-value hook.
class FClass_GameObject : public CU::FCComponent
{
public:
    FClass_GameObject()
    {
        setName(CLASS_NAMES[CONTENT_CLASS_GAME_OBJECT]);
        bind("FileName", &GameObject::getFileName, &GameObject::loadFile).usage("obj");
        bind("AnimName", &GameObject::getAnimName, &GameObject::setAnimName).choices(&FClass_GameObject::getAnmList);
    }

    // The file's object when the record names a file that gives one, else an
    // empty game object; then the values and the initial visibility.
    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const Utils::String* fileName = record->m_pValues ? record->m_pValues->find<Utils::String>("FileName") : nullptr;
        GameObject* object = fileName ? GameObject::createFromFile(Utils::String(), *fileName) : nullptr;
        if (!object)
            object = GameObject::create(Utils::String());
        storeInstance(record, object);
        if (record->m_pObject == object)
            object->applyInitVisible();
    }

    // The empty name, then the cutscene's sequence names in name order.
    void getAnmList(CU::Component* component, std::vector<Utils::String>& names) const
    {
        names.assign(1, Utils::String());
        const GameObject* object = dynamic_cast<GameObject*>(component);
        if (!object || !object->getCutScene())
            return;
        std::vector<Utils::String> sequences;
        object->getCutScene()->getAnimationNames(sequences);
        names.insert(names.end(), sequences.begin(), sequences.end());
    }
};

class FClass_SceneManager : public CU::FCObject
{
public:
    FClass_SceneManager()
    {
        setName(CLASS_NAMES[CONTENT_CLASS_SCENE_MANAGER]);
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

struct SceneContentClassTable
{
    CU::FClass* m_apClasses[CONTENT_CLASS_COUNT];

    SceneContentClassTable()
    {
        RegisterSceneClasses(); // the parents
        RegisterCutSceneClasses();
        CU::ComponentService* const service = CU::ComponentService::getInstance();
        m_apClasses[CONTENT_CLASS_GAME_OBJECT] = service->Register<FClass_GameObject>("Core.Node");
        m_apClasses[CONTENT_CLASS_SCENE_MANAGER] = service->Register<FClass_SceneManager>("CU.Object");
    }
};

const SceneContentClassTable& Table()
{
    static const SceneContentClassTable s_Table;
    return s_Table;
}

} // namespace

void RegisterSceneContentClasses()
{
    Table();
}

CU::FClass* GetSceneContentClass(SceneContentClassId id)
{
    return id < CONTENT_CLASS_COUNT ? Table().m_apClasses[id] : nullptr;
}

} // namespace Core
