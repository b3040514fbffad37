#include "ObjFileFixtures.h"

#include "Component/cu_ComponentService.h"
#include "Component/cu_FileHandler.h"
#include "Component/cu_LoaderRegistry.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Scene/core_GameObject.h"
#include "Engine/Scene/core_SceneContentClasses.h"
#include "SceneFixtures.h"

namespace ObjFileFixtures {

namespace {

ObjFiles g_Files;

class FClass_TestBox : public CU::FCComponent
{
public:
    FClass_TestBox()
    {
        setName("KfTest.Box");
        bind<Math::Vector3>("HalfSize", [](SceneFixtures::TestEntity* box) { return box->m_Box.getMaximum(); },
                            [](SceneFixtures::TestEntity* box, const Math::Vector3& half) {
                                box->m_Box.setExtents(-half, half);
                            });
    }
    void createInstance(CU::Component::CreateData* record) override
    {
        storeInstance(record, new SceneFixtures::TestEntity());
    }
};

class TestObjHandler : public CU::IFileHandler
{
public:
    CU::IObjectLoader* load(const Utils::String& fileName) override
    {
        const ObjFiles::const_iterator it = g_Files.find(fileName);
        if (it == g_Files.end())
            return nullptr;
        TestObjLoader* loader = new TestObjLoader();
        loader->setFileName(fileName);
        it->second(*loader);
        return loader;
    }
};

} // namespace

CU::Component* TestObjLoader::createInstance()
{
    createObjects();
    const CU::Component::CreateData* root = findRecord(0);
    Core::GameObject* object = root ? dynamic_cast<Core::GameObject*>(root->m_pObject) : nullptr;
    for (const ObjectBind& bind : getBinds()) {
        const CU::Component::CreateData* record = findRecord(bind.m_nObjectId);
        Core::Node* node = record ? dynamic_cast<Core::Node*>(record->m_pObject) : nullptr;
        if (object && node && node != object)
            object->registerNamedNode(node);
    }
    return root ? root->m_pObject : nullptr;
}

CU::IValueSet* TestObjLoader::add(u32 nId, const char* className, const char* name)
{
    CU::IValueSet* values = new CU::IValueSet();
    if (name)
        values->add("Name", Utils::String(name));
    addRecord(nId, className, values);
    return values;
}

void SetObjFiles(const ObjFiles& files)
{
    static TestObjHandler s_Handler;
    static const bool s_bRegistered = [] {
        Core::RegisterEngineClasses();
        CU::ComponentService* service = CU::ComponentService::getInstance();
        service->Register<FClass_TestBox>("Core.Entity");
        CU::LoaderRegistry::getInstance()->RegisterFileHandler("obj", &s_Handler);
        return true;
    }();
    (void)s_bRegistered;
    g_Files = files;
}

void FillCharacter(TestObjLoader& loader, const std::string& prefix, float fHalfSize)
{
    loader.add(0, "Core.GameObject", "stored-root");
    const std::string body = prefix + "body";
    const std::string head = prefix + "head";
    loader.add(1, "Core.Node", body.c_str());
    loader.add(2, "KfTest.Box")->add("HalfSize", Math::Vector3(fHalfSize));
    loader.add(3, "Core.Node", head.c_str())->add("Position", Math::Vector3(0.0f, 2.0f * fHalfSize, 0.0f));
    loader.add(4, "KfTest.Box")->add("HalfSize", Math::Vector3(fHalfSize));
    loader.add(5, "Core.CutScene");
    loader.add(6, "Core.CutSceneSequence", "idle");
    loader.add(7, "Core.CutSceneSequence", "walk");
    loader.child(1, 0);
    loader.component(2, 1);
    loader.child(3, 1);
    loader.component(4, 3);
    loader.child(5, 0);
    loader.child(6, 5);
    loader.child(7, 5);
    loader.m_anInfo[1] = 0xA11CE;
    loader.m_anInfo[2] = 48;
}

} // namespace ObjFileFixtures
