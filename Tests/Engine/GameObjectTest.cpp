// Game objects: made from object files and other content files, reloaded in
// place, their bounds, named nodes and cutscene sequences.
#include <gtest/gtest.h>

#include <cmath>

#include "ActorFixtures.h"
#include "Component/cu_ComponentService.h"
#include "Engine/CutScene/core_CutScene.h"
#include "NotifyFixtures.h"
#include "ObjFileFixtures.h"
#include "SceneFixtures.h"
#include "Engine/GameObject/core_GameObject.h"

using Core::GameObject;
using ObjFileFixtures::FillCharacter;
using ObjFileFixtures::TestObjLoader;
using SceneFixtures::TestEntity;

namespace {

class GameObjectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_ObjFiles.Set({
            {"hero.obj", [](TestObjLoader& l) { FillCharacter(l, "hero_", 1.0f); }},
            {"hero2.obj", [](TestObjLoader& l) { FillCharacter(l, "new_", 2.0f); }},
            {"notobject.obj", [](TestObjLoader& l) { l.add(0, "Core.Node", "plain"); }},
        });
        m_nEntitiesAlive = TestEntity::s_nAlive;
        m_nAnimationsAlive = SceneFixtures::TestAnimation::s_nAlive;
    }
    void TearDown() override
    {
        EXPECT_EQ(TestEntity::s_nAlive, m_nEntitiesAlive) << "entities leaked or freed twice";
        EXPECT_EQ(SceneFixtures::TestAnimation::s_nAlive, m_nAnimationsAlive) << "sequences leaked";
    }

    static std::vector<Utils::String> RunningSequences(const Core::CutScene* cutScene)
    {
        std::vector<Utils::String> names;
        for (const Core::Animation* sequence : cutScene->getRunningAnimationsOfType(Core::CutScene::SEQUENCE_TYPE))
            names.push_back(sequence->getName());
        return names;
    }

    NotifyFixtures::TestFileHandlers m_TestHandlers;
    ObjFileFixtures::TestObjFiles m_ObjFiles;
    int m_nEntitiesAlive = 0;
    int m_nAnimationsAlive = 0;
};

TEST_F(GameObjectTest, ObjectFileGivesItsStoredTreeUnderTheRequestedName)
{
    GameObject* hero = GameObject::createFromFile("player", "hero.obj");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getName(), "player");
    EXPECT_EQ(hero->getFileName(), "hero.obj");
    EXPECT_TRUE(hero->isClass("Core.GameObject"));
    EXPECT_EQ(hero->getDrawMode(), Core::Node::DRAW_UNIT);
    Core::Node* body = hero->getChild("hero_body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(hero->findNode("hero_body"), body);
    EXPECT_EQ(hero->findNode("hero_head"), body->getChild("hero_head"));
    EXPECT_EQ(hero->findNode("nothing"), nullptr);
    ASSERT_NE(hero->getCutScene(), nullptr);
    EXPECT_EQ(hero->getCutScene()->getGameObject(), hero);
    EXPECT_NE(hero->getCutScene()->getAnimation("walk"), nullptr);

    // Named nodes keep the first node of a name.
    Core::Node* other = Core::Node::create(nullptr, "hero_body");
    hero->registerNamedNode(other);
    hero->registerNamedNode(nullptr);
    EXPECT_EQ(hero->findNode("hero_body"), body);
    other->Release();
    hero->Release();
}

TEST_F(GameObjectTest, OtherContentFilesAreWrappedAndFailuresGiveNull)
{
    GameObject* box = GameObject::createFromFile("crate", "crate.kfatt");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getName(), "crate");
    EXPECT_EQ(box->getFileName(), "crate.kfatt");
    EXPECT_NE(dynamic_cast<TestEntity*>(box->getAttachedObject()), nullptr);
    box->Release();

    struct Case
    {
        const char* file;
        const char* why;
    } const cases[] = {
        {"missing.obj", "no such object file"},
        {"missing.kfatt", "no such content file"},
        {"thing.kfobj", "the file holds no entity"},
        {"notobject.obj", "the object file's root is no game object"},
        {"nohandler.zzz", "no loader for the extension"},
        {"", "no name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameObject::createFromFile("x", c.file), nullptr) << c.why;
}

TEST_F(GameObjectTest, ReloadKeepsTheObjectItsActorsAndItsPlace)
{
    Core::Node* level = Core::Node::create(nullptr, "level");
    GameObject* hero = GameObject::createFromFile("player", "hero.obj");
    ASSERT_NE(hero, nullptr);
    level->addChild(hero);
    hero->setPosition(Math::Vector3(5.0f, 6.0f, 0.0f));
    ActorFixtures::TestActor* actor = new ActorFixtures::TestActor("brain");
    hero->addComponent(actor);
    hero->getCutScene()->playAnimation("walk", true);
    Core::CutScene* const oldCutScene = hero->getCutScene();
    EXPECT_FLOAT_EQ(hero->getLocalBounds().getMaximum().x, 1.0f);

    EXPECT_TRUE(hero->loadFile("hero.obj")) << "the file it shows: nothing to do";
    EXPECT_EQ(hero->getCutScene(), oldCutScene);
    EXPECT_FALSE(hero->loadFile(""));
    EXPECT_FALSE(hero->loadFile("missing.obj"));
    EXPECT_EQ(hero->getFileName(), "hero.obj") << "a failed reload keeps the content";
    EXPECT_NE(hero->getChild("hero_body"), nullptr);

    ASSERT_TRUE(hero->loadFile("hero2.obj"));
    EXPECT_EQ(level->getChild("player"), hero) << "same object, same place";
    EXPECT_EQ(hero->getName(), "player");
    EXPECT_EQ(hero->getPosition(), Math::Vector3(5.0f, 6.0f, 0.0f));
    EXPECT_EQ(hero->getFileName(), "hero2.obj");
    ASSERT_EQ(hero->getComponents().size(), 1u);
    EXPECT_EQ(hero->getComponents()[0], actor) << "the actor stays";
    EXPECT_EQ(actor->getOwner(), hero);

    EXPECT_EQ(hero->getChild("hero_body"), nullptr) << "the old nodes are gone";
    EXPECT_EQ(hero->findNode("hero_body"), nullptr) << "and no longer filed";
    EXPECT_NE(hero->getChild("new_body"), nullptr);
    EXPECT_EQ(hero->findNode("new_head"), hero->getChild("new_body")->getChild("new_head"));
    ASSERT_NE(hero->getCutScene(), nullptr);
    EXPECT_NE(hero->getCutScene(), oldCutScene);
    EXPECT_EQ(hero->getCutScene()->getGameObject(), hero);
    EXPECT_EQ(RunningSequences(hero->getCutScene()), (std::vector<Utils::String>{"walk"}))
        << "the running sequence plays on in the new cutscene";
    EXPECT_TRUE(hero->getCutScene()->getAnimation("walk")->isLooping());
    EXPECT_FLOAT_EQ(hero->getLocalBounds().getMaximum().x, 2.0f) << "bounds of the new content";

    // A reload to another kind of file: the entity replaces the nodes and the cutscene.
    ASSERT_TRUE(hero->loadFile("crate.kfatt"));
    EXPECT_EQ(hero->getCutScene(), nullptr);
    EXPECT_TRUE(hero->getChildNodes().empty());
    EXPECT_TRUE(hero->getNamedNodes().empty());
    EXPECT_NE(dynamic_cast<TestEntity*>(hero->getAttachedObject()), nullptr);
    ASSERT_EQ(hero->getComponents().size(), 2u);
    EXPECT_EQ(hero->getComponents()[0], actor);
    level->Release();
}

TEST_F(GameObjectTest, LocalBoundsAreInTheObjectsOwnFrameAndKept)
{
    Core::Node* level = Core::Node::create(nullptr, "level", Math::Vector3(100.0f, 0.0f, 0.0f));
    GameObject* hero = GameObject::createFromFile("player", "hero.obj"); // boxes of half size 1, head 2 up
    level->addChild(hero);
    hero->setPosition(Math::Vector3(10.0f, 20.0f, 0.0f));
    hero->setScale(Math::Vector3(3.0f));

    const Math::AABB& bounds = hero->getLocalBounds();
    EXPECT_EQ(bounds.getMinimum(), Math::Vector3(-1.0f, -1.0f, -1.0f));
    EXPECT_EQ(bounds.getMaximum(), Math::Vector3(1.0f, 3.0f, 1.0f));
    EXPECT_EQ(hero->getPosition(), Math::Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(hero->getParentNode(), level);

    // Parts that move later do not refresh the kept bounds.
    hero->findNode("hero_head")->setPosition(Math::Vector3(50.0f, 0.0f, 0.0f));
    EXPECT_EQ(hero->getLocalBounds().getMaximum(), Math::Vector3(1.0f, 3.0f, 1.0f));

    // World rectangle: scaled by 3, moved by the object and the level.
    const Utils::URect<float> rect = hero->getWorldRect();
    EXPECT_FLOAT_EQ(rect.left, 107.0f);
    EXPECT_FLOAT_EQ(rect.top, 17.0f);
    EXPECT_FLOAT_EQ(rect.right, 113.0f);
    EXPECT_FLOAT_EQ(rect.bottom, 29.0f);
    level->Release();
}

TEST_F(GameObjectTest, WorldRectOfAQuarterTurnSwapsTheExtents)
{
    GameObject* hero = GameObject::createFromFile("player", "hero.obj");
    hero->setOrientation(Math::Quaternion(Math::HALF_PI, Math::Vector3(0.0f, 0.0f, 1.0f)));
    const Utils::URect<float> rect = hero->getWorldRect();
    const float fTolerance = 1e-5f;
    EXPECT_NEAR(rect.left, -3.0f, fTolerance);
    EXPECT_NEAR(rect.right, 1.0f, fTolerance);
    EXPECT_NEAR(rect.top, -1.0f, fTolerance);
    EXPECT_NEAR(rect.bottom, 1.0f, fTolerance);
    hero->Release();
}

TEST_F(GameObjectTest, AnimNamePlaysOneSequenceLooping)
{
    GameObject* empty = GameObject::create("empty");
    EXPECT_EQ(empty->getAnimName(), "");
    empty->setAnimName("idle"); // no cutscene: nothing
    empty->Release();

    GameObject* hero = GameObject::createFromFile("player", "hero.obj");
    Core::CutScene* cutScene = hero->getCutScene();
    EXPECT_EQ(hero->getAnimName(), "");
    hero->setAnimName("idle");
    EXPECT_EQ(hero->getAnimName(), "idle");
    EXPECT_TRUE(cutScene->getAnimation("idle")->isLooping());
    hero->setAnimName("walk");
    EXPECT_EQ(RunningSequences(cutScene), (std::vector<Utils::String>{"walk"})) << "the others stop";
    EXPECT_EQ(cutScene->getCurrentAnimationName(), "walk");
    hero->setAnimName("nothing");
    EXPECT_EQ(hero->getAnimName(), "");
    EXPECT_EQ(cutScene->getCurrentAnimationName(), "nothing");
    hero->setAnimName("");
    EXPECT_EQ(cutScene->getCurrentAnimationName(), "");

    // Through the descriptor, by key.
    CU::IValueSet values;
    values.add("AnimName", Utils::String("idle"));
    hero->getClass()->applyValues(hero, &values);
    EXPECT_EQ(hero->getAnimName(), "idle");
    hero->Release();
}

TEST_F(GameObjectTest, ASecondCutSceneChildReplacesTheFirst)
{
    GameObject* object = GameObject::create("o");
    Core::CutScene* first = Core::CutScene::create();
    Core::CutScene* second = Core::CutScene::create();
    bool bFirstFreed = false;
    SceneFixtures::TestAnimation* marker = new SceneFixtures::TestAnimation(1.0f, false, false);
    marker->m_pDeleted = &bFirstFreed;
    first->addAnimation(marker);

    object->addChild(first);
    EXPECT_EQ(object->getCutScene(), first);
    object->addChild(second);
    EXPECT_EQ(object->getCutScene(), second);
    EXPECT_EQ(second->getGameObject(), object);
    EXPECT_TRUE(bFirstFreed) << "the first cutscene was released with its sequence";
    EXPECT_EQ(object->getChildren().size(), 1u);

    second->AddRef();
    EXPECT_TRUE(object->removeChild(second, true));
    EXPECT_EQ(object->getCutScene(), nullptr);
    EXPECT_EQ(second->getGameObject(), nullptr);
    object->addChild(second); // back, with the reference taken above
    object->Release();        // frees the cutscene once (checked by the sanitizer)
}

TEST_F(GameObjectTest, DescriptorMakesTheFilesObjectOrAnEmptyOne)
{
    CU::ComponentService* service = CU::ComponentService::getInstance();
    CU::IValueSet fromFile;
    fromFile.add("FileName", Utils::String("hero.obj"));
    fromFile.add("Name", Utils::String("boss"));
    fromFile.add("Position", Math::Vector3(1.0f, 2.0f, 3.0f));
    CU::Component* made = service->CreateObject("Core.GameObject", &fromFile);
    GameObject* boss = dynamic_cast<GameObject*>(made);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getName(), "boss");
    EXPECT_EQ(boss->getFileName(), "hero.obj");
    EXPECT_EQ(boss->getPosition(), Math::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(boss->getInitialPosition(), Math::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_NE(boss->findNode("hero_head"), nullptr);
    boss->Release();

    CU::IValueSet missing;
    missing.add("FileName", Utils::String("missing.obj"));
    missing.add("InitVisible", false);
    GameObject* empty = dynamic_cast<GameObject*>(service->CreateObject("Core.GameObject", &missing));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getFileName(), "");
    EXPECT_TRUE(empty->getChildren().empty());
    EXPECT_FALSE(empty->isVisible()) << "the initial visibility is applied";
    empty->Release();

    CU::Component* cutScene = service->CreateObject("Core.CutScene");
    ASSERT_NE(cutScene, nullptr);
    EXPECT_TRUE(cutScene->isKindOf("Core.Animatable"));
    cutScene->Release();
}

} // namespace
