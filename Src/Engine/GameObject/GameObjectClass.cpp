// "Core.GameObject": the node's keys, then the content file it shows and the
// cutscene sequence it plays; and the module's registration list.
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/GameObject/core_GameObjectClasses.h"
#include "Scene/NodeClass.h"

namespace Core {

namespace {

class FClass_GameObject : public FClass_Node
{
public:
    FClass_GameObject()
    {
        setName(EngineClass<GameObject>::NAME);
        bind("FileName", &GameObject::getFileName, &GameObject::loadFile).usage("obj");
        bind("AnimName", &GameObject::getAnimName, &GameObject::setAnimName).choices(&FClass_GameObject::getAnmList);
    }

    // The file's object when the record names a file that gives one, else an
    // empty game object; then the values (the "FileName" value finds its file
    // set already) and the initial visibility.
    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const Utils::String* fileName = record->m_pValues ? record->m_pValues->find<Utils::String>("FileName") : nullptr;
        GameObject* object = fileName ? GameObject::createFromFile(Utils::String(), *fileName) : nullptr;
        if (!object)
            object = GameObject::create(Utils::String());
        storeVisible(record, object);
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

} // namespace

CU::FClass* EngineClass<GameObject>::newDescriptor()
{
    return new FClass_GameObject();
}

} // namespace Core
