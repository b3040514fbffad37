#include <gtest/gtest.h>

#include "Component/cu_ComponentService.h"
#include "Component/cu_FileHandler.h"
#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_DirectionalLight.h"
#include "Engine/Scene/core_SceneContentClasses.h"
#include "Engine/Scene/core_SceneManager.h"
#include "SceneFixtures.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedFileHandlers.h"

using namespace SceneFixtures;
using Core::Node;
using Core::SceneManager;

namespace {

// Names of the entities a render walk hands over, in order.
std::vector<Core::Entity*> Queued(SceneManager* scene)
{
    std::vector<Core::Entity*> entities;
    scene->queueRenderables([&entities](Core::Entity* entity, u32) { entities.push_back(entity); });
    return entities;
}

TEST(SceneManagerTest, NewSceneHasItsTreesCameraAndDefaults)
{
    SceneManager* scene = SceneManager::create();
    EXPECT_TRUE(scene->isClass("Core.SceneManager"));
    EXPECT_EQ(scene->getRootNode()->getName(), "RootNode");
    EXPECT_EQ(scene->getRootNode()->getParentNode(), nullptr);
    EXPECT_EQ(scene->getBillboardRoot()->getName(), "BBG");
    EXPECT_EQ(scene->getCamera()->getName(), "CAMERA");
    EXPECT_EQ(scene->getCamera()->getProjectionType(), u32(Core::ProjectionVolume::PT_PERSPECTIVE));
    EXPECT_EQ(scene->getAmbientColour(), Math::ColourValue(0.3f, 0.3f, 0.3f, 1.0f));
    EXPECT_FALSE(scene->getUsePhysics());
    EXPECT_EQ(scene->getPhysicsScale(), 1.0f);
    EXPECT_EQ(scene->getGravity(), Math::Vector2(0.0f, -9.8f));
    EXPECT_TRUE(scene->getBillboardsOn());
    scene->Release();
}

TEST(SceneManagerTest, NodesAddedToTheSceneGoUnderTheRootNode)
{
    SceneManager* scene = SceneManager::create();
    Node* node = Node::create(nullptr, "level");
    EXPECT_FALSE(scene->addChild(node)) << "taken by the root node, not by the scene";
    EXPECT_EQ(scene->getRootNode()->getChild("level"), node);
    EXPECT_TRUE(scene->getChildren().empty());

    // Other children stay with the scene itself.
    TestEntity* other = new TestEntity();
    EXPECT_TRUE(scene->addChild(other));
    EXPECT_EQ(scene->getChildren().size(), 1u);

    node->AddRef();
    EXPECT_FALSE(scene->removeChild(node, true));
    EXPECT_EQ(scene->getRootNode()->getChild("level"), nullptr);
    EXPECT_EQ(node->GetRefCount(), 1u) << "released by the root node with the caller's flag";
    node->Release();
    scene->Release();
    EXPECT_EQ(TestEntity::s_nAlive, 0);
}

TEST(SceneManagerTest, ClearKeepsTheCameraAndSettingsAndRenewsTheTrees)
{
    SceneManager* scene = SceneManager::create();
    Core::Camera* camera = scene->getCamera();
    Node* oldRoot = scene->getRootNode();
    oldRoot->createChild("level")->attachObject(Core::DirectionalLight::create());
    scene->collectLights();
    ASSERT_EQ(scene->getLights().size(), 1u);
    scene->addComponent(new TestEntity());
    scene->setAmbientColour(Math::ColourValue(1, 0, 0, 1));
    scene->setUsePhysics(true);
    scene->setGravity(Math::Vector2(0, -20));

    scene->clear();
    EXPECT_EQ(scene->getCamera(), camera);
    EXPECT_EQ(scene->getRootNode()->getName(), "RootNode");
    EXPECT_TRUE(scene->getRootNode()->getChildNodes().empty());
    EXPECT_EQ(scene->getBillboardRoot()->getName(), "BBG");
    EXPECT_TRUE(scene->getComponents().empty());
    EXPECT_EQ(TestEntity::s_nAlive, 0);
    EXPECT_TRUE(scene->getLights().empty()) << "no light of the old tree is left behind";
    EXPECT_EQ(scene->getAmbientColour(), Math::ColourValue(1, 0, 0, 1));
    EXPECT_TRUE(scene->getUsePhysics());
    EXPECT_EQ(scene->getGravity(), Math::Vector2(0, -20));
    scene->Release();
}

TEST(SceneManagerTest, CollectLightsSkipsHiddenNodesAndHiddenLights)
{
    SceneManager* scene = SceneManager::create();
    Node* root = scene->getRootNode();
    Core::DirectionalLight* lights[4];
    const char* const names[4] = {"b", "a", "hiddenNode", "hiddenLight"};
    for (int i = 0; i < 4; ++i) {
        lights[i] = Core::DirectionalLight::create();
        root->createChild(names[i])->attachObject(lights[i]);
    }
    Node* hidden = root->getChild("hiddenNode");
    hidden->setVisible(false);
    Core::DirectionalLight* deep = Core::DirectionalLight::create();
    hidden->createChild("deep")->attachObject(deep);
    lights[3]->setVisible(false);
    root->getChild("a")->createChild("z")->attachObject(new TestEntity());

    scene->collectLights();
    // Depth first, children in name order.
    EXPECT_EQ(scene->getLights(), SceneManager::LightList({lights[1], lights[0]}));
    scene->Release();
}

TEST(SceneManagerTest, QueueRenderablesWalksTheRootThenTheBillboardTree)
{
    SceneManager* scene = SceneManager::create();
    TestEntity* inRoot = new TestEntity();
    TestEntity* inBillboards = new TestEntity();
    scene->getRootNode()->createChild("n")->attachObject(inRoot);
    scene->getBillboardRoot()->createChild("m")->attachObject(inBillboards);
    EXPECT_EQ(Queued(scene), std::vector<Core::Entity*>({inRoot, inBillboards}));
    scene->setBillboardsOn(false);
    EXPECT_EQ(Queued(scene), std::vector<Core::Entity*>({inRoot}));
    scene->Release();
}

// The queue walk builds the matrices of what it reaches through the node
// store first, and leaves a hidden subtree, which it does not reach, marked.
TEST(SceneManagerTest, QueueRenderablesBuildsTheMatricesItReachesOnly)
{
    SceneManager* scene = SceneManager::create();
    Node* const shown = scene->getRootNode()->createChild("shown", Math::Vector3(1, 0, 0));
    Node* const deep = shown->createChild("deep", Math::Vector3(0, 2, 0));
    Node* const hidden = scene->getRootNode()->createChild("hidden", Math::Vector3(0, 0, 3));
    Node* const underHidden = hidden->createChild("under", Math::Vector3(4, 0, 0));
    Node* const billboard = scene->getBillboardRoot()->createChild("group", Math::Vector3(0, 5, 0));
    hidden->setVisible(false);
    Queued(scene);
    for (Node* const node : {scene->getRootNode(), shown, deep, scene->getBillboardRoot(), billboard})
        EXPECT_FALSE(node->isMatrixDirty()) << node->getName().c_str();
    for (Node* const node : {hidden, underHidden})
        EXPECT_TRUE(node->isMatrixDirty()) << node->getName().c_str();
    EXPECT_EQ(Math::Vector3(1, 2, 0), deep->getWorldMatrix().getTrans());
    EXPECT_EQ(Math::Vector3(4, 0, 3), underHidden->getWorldMatrix().getTrans()) << "built when read";
    scene->Release();
}

TEST(SceneManagerTest, ExtraRenderersAreListedOnce)
{
    struct Extra : SceneManager::ExtraRenderer
    {
        void draw(Core::Camera*) override {}
    } extra;
    SceneManager* scene = SceneManager::create();
    scene->addExtraRenderer(&extra);
    scene->addExtraRenderer(&extra);
    scene->addExtraRenderer(nullptr);
    EXPECT_EQ(scene->getExtraRenderers().size(), 1u);
    scene->removeExtraRenderer(&extra);
    EXPECT_TRUE(scene->getExtraRenderers().empty());
    scene->Release();
}

// ---- creation by name and from files ---------------------------------------------------

TEST(SceneManagerTest, CreatableByNameWithItsProperties)
{
    // What the engine root does at start for every engine class.
    Core::RegisterEngineClasses();
    CU::IValueSet values;
    values.add("Ambient", Math::ColourValue(0.5f, 0.25f, 0.0f, 1.0f));
    values.add("UsePhys", true);
    values.add("PhysScale", 0.5f);
    values.add("Gravity", Math::Vector3(0.0f, -3.0f, 0.0f)); // stored in three components
    CU::Component* object = CU::ComponentService::getInstance()->CreateObject("Core.SceneManager", &values);
    SceneManager* scene = dynamic_cast<SceneManager*>(object);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getAmbientColour(), Math::ColourValue(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_TRUE(scene->getUsePhysics());
    EXPECT_EQ(scene->getPhysicsScale(), 0.5f);
    EXPECT_EQ(scene->getGravity(), Math::Vector2(0.0f, -3.0f));
    scene->Release();
}

// A level format whose files build whatever object the test names.
class TestLevelLoader : public CU::IObjectLoader
{
public:
    explicit TestLevelLoader(CU::Component* object) : CU::IObjectLoader("tlvl"), m_pObject(object) {}
    bool read(Vfs::DataStream&) override { return true; }
    CU::Component* createInstance() override
    {
        CU::Component* const object = m_pObject;
        m_pObject = nullptr;
        return object;
    }

protected:
    ~TestLevelLoader() override { Utils::SafeRelease(m_pObject); }

private:
    CU::Component* m_pObject;
};

class TestLevelHandler : public CU::IFileHandler
{
public:
    CU::IObjectLoader* load(const Utils::String& fileName) override
    {
        if (fileName == "scene.tlvl")
            return new TestLevelLoader(SceneManager::create());
        if (fileName == "node.tlvl")
            return new TestLevelLoader(Node::create(nullptr, "notAScene"));
        return nullptr;
    }
};

TEST(SceneManagerTest, CreateFromFileNeverAnswersNull)
{
    TestLevelHandler levels;
    TestSupport::ScopedFileHandlers handlers;
    handlers.Add("tlvl", &levels);
    SceneManager* loaded = SceneManager::createFromFile("scene.tlvl");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetRefCount(), 1u);
    loaded->Release();

    TestSupport::LogCapture log;
    for (const char* name : {"missing.tlvl", "level.nohandler", "node.tlvl"}) {
        SceneManager* scene = SceneManager::createFromFile(name);
        ASSERT_NE(scene, nullptr) << name;
        EXPECT_EQ(scene->getRootNode()->getName(), "RootNode") << name;
        EXPECT_TRUE(scene->getRootNode()->getChildNodes().empty()) << name;
        scene->Release();
    }
    int nNoScene = 0;
    for (const std::string& line : log.lines())
        nNoScene += line.find("[node.tlvl] holds no scene") != std::string::npos;
    EXPECT_EQ(nNoScene, 1);
}

} // namespace
