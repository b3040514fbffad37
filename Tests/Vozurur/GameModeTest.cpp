// The game mode: its tables by device type and difficulty, the contact
// filter on the real rigid-body driver, pause and stage tear-down.
#include <gtest/gtest.h>

#include <algorithm>

#include "Box2DDrv/phys_Box2DPhysicsDriver.h"
#include "Component/cu_LoaderRegistry.h"
#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Level/core_OrthoTiledLayer.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Physics/phys_CharacterDesc.h"
#include "Engine/Physics/phys_Contact.h"
#include "Engine/Physics/phys_Material.h"
#include "Engine/Physics/phys_RigidShape.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Node.h"
#include "GameFixtures.h"
#include "TestSupport/DbcWriter.h"
#include "TestSupport/DirectorFixtures.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/LpkWriter.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Creatures/voz_RunMonster.h"
#include "Vozurur/Entity/voz_AEntity.h"
#include "Vozurur/Entity/voz_HurtMsg.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Stage/voz_Arrow.h"
#include "Vozurur/Stage/voz_Item.h"

namespace {

using TestSupport::DbcCell;
using TestSupport::DbcWriter;

const char* const DEATH_PIECES[] = {"role/dead/dead1.obj", "role/dead/d1.obj", "role/dead/d2.obj", "role/dead/d3.obj",
                                    "role/dead/d4.obj",    "role/dead/d5.obj", "role/dead/d6.obj"};

// Row 0: gravity -20, then the zoom pairs (4, 5) ... (10, 11) hold their column numbers.
std::vector<unsigned char> DefaultTable()
{
    DbcWriter writer({"id", "label", "r2", "gravity", "z4", "z5", "z6", "z7", "z8", "z9", "z10", "z11"});
    writer.AddRow({0, "default", 0, -20.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f});
    return writer.Bytes();
}

std::vector<unsigned char> GameModeThingTable()
{
    DbcWriter writer({"id", "label", "breakable", "hits", "object", "type", "value", "sound", "effect"});
    writer.AddRow({3, "chest", 1, 3, "chest.obj", 7, 0, "hit.ogg", "break.obj"});
    writer.AddRow({20, "gold", 0, 0, "gold1.obj", 101, 5, "get.ogg", "gold.png"});
    writer.AddRow({20, "gold again", 0, 0, "gold2.obj", 101, 9, "get.ogg", "gold.png"});
    return writer.Bytes();
}

std::vector<unsigned char> GameModeMonsterTable(std::vector<std::pair<int, int>> idAndChapter)
{
    std::vector<std::string> names;
    for (int i = 0; i < 22; ++i)
        names.push_back("c" + std::to_string(i));
    DbcWriter writer(names);
    for (const auto& monster : idAndChapter)
        writer.AddRow({monster.first, "m", 30, 4, 10, "dead2.obj", 2, monster.second, 101, 4.0f, 2.0f, 0.5f, 6.0f,
                       0.4f, 1.0f, 0.3f, "walker.obj", "arrow.obj", "walker", "fly", "hit.ogg", 1.25f});
    return writer.Bytes();
}

class TestEntity : public Vozurur::AEntity
{
public:
    static TestEntity* Create() { return new TestEntity(); }
    void update(float) override { ++m_nUpdates; }
    int m_nUpdates = 0;
};

// A game class (its own name stays) that writes down the damage it is sent.
struct Blow
{
    const Core::Actor* m_pTarget;
    u32 m_nType;
    u32 m_nDamage;
};
template <class Base> class Hearing : public Base
{
public:
    static Hearing* Make(std::vector<Blow>* blows)
    {
        Hearing* const hearing = new Hearing();
        hearing->m_pBlows = blows;
        return hearing;
    }
    void onMessage(Core::Actor::AMsg* message) override
    {
        if (const Vozurur::HurtMsg* const hurt = dynamic_cast<Vozurur::HurtMsg*>(message))
            m_pBlows->push_back({this, hurt->m_nType, hurt->m_nDamage});
    }

private:
    std::vector<Blow>* m_pBlows = nullptr;
};

// A node of the parent holding the actor.
Core::Node* NodeWith(Core::Node* parent, const char* name, Core::Actor* actor)
{
    Core::Node* const node = Core::Node::create(parent, Utils::String(name));
    node->addComponent(actor);
    return node;
}

// A level of two layers ("ground", then the objects' layer), scaled by two.
Core::TiledMap* TwoLayerMap(Core::CScene* scene)
{
    Core::TiledMap* const map = Core::TiledMap::Create();
    map->AddLayer(Core::OrthoTiledLayer::Create("ground"), Core::TiledMap::APPEND);
    map->AddLayer(Core::OrthoTiledLayer::Create("objects"), Core::TiledMap::APPEND);
    scene->SetTiledMap(map, Math::Vector3(2.0f, 2.0f, 2.0f));
    return map;
}

// One contact between two bodies, as the driver hands it to the filter.
class OneContact : public Phys::Contact2D
{
public:
    OneContact(Phys::PhysicsBody* pA, Phys::PhysicsBody* pB) : m_pA(pA), m_pB(pB) {}
    Phys::PhysicsBody* GetBodyA() const override { return m_pA; }
    Phys::PhysicsBody* GetBodyB() const override { return m_pB; }
    void Next() override {}
    bool IsValid() const override { return true; }
    void SetEnabled(bool bEnabled) override { m_bEnabled = bEnabled; }
    bool IsEnabled() const override { return m_bEnabled; }

private:
    Phys::PhysicsBody* m_pA;
    Phys::PhysicsBody* m_pB;
    bool m_bEnabled = true;
};

class GameModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_bRenderDevice = false;
        m_pRoot.reset(new TestSupport::EngineRoot(desc));
        m_nSavedDeviceType = Utils::SystemInfo::getInstance()->GetDeviceType();
    }
    void TearDown() override
    {
        Utils::SystemInfo::getInstance()->SetDeviceType(m_nSavedDeviceType);
        Vfs::FileSystem::getInstance()->UnmountAll();
        m_pRoot.reset();
    }

    // init on a fresh game mode; the shared death pieces it preloads are let go again.
    void Init(Vozurur::AMode& mode)
    {
        mode.init();
        for (const char* piece : DEATH_PIECES)
            CU::LoaderRegistry::getInstance()->Unload(Utils::String(piece));
    }

    std::unique_ptr<TestSupport::EngineRoot> m_pRoot;
    GameFixtures::SettingsScope m_Settings;
    GameFixtures::GameClassesScope m_Classes;
    u32 m_nSavedDeviceType = 0;
};

TEST_F(GameModeTest, DefaultsFollowTheDeviceType)
{
    TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{{"data/default.dbc", DefaultTable()}});
    const struct
    {
        u32 m_nDeviceType;
        float m_fOverview, m_fPlay;
    } cases[] = {{2, 8, 9}, {5, 6, 7}, {8, 10, 11}, {0, 4, 5}, {3, 4, 5}};
    for (const auto& c : cases) {
        Utils::SystemInfo::getInstance()->SetDeviceType(c.m_nDeviceType);
        Vozurur::AMode mode;
        Init(mode);
        EXPECT_FLOAT_EQ(mode.m_fGravity, -20.0f) << "device " << c.m_nDeviceType;
        EXPECT_FLOAT_EQ(mode.m_fOverviewZoom, c.m_fOverview) << "device " << c.m_nDeviceType;
        EXPECT_FLOAT_EQ(mode.m_fPlayZoom, c.m_fPlay) << "device " << c.m_nDeviceType;
    }

    Vfs::FileSystem::getInstance()->UnmountAll();
    Vozurur::AMode bare;
    Init(bare);
    EXPECT_FLOAT_EQ(bare.m_fGravity, -9.8f);
    EXPECT_EQ(bare.m_fOverviewZoom, 0.0f);
    EXPECT_EQ(bare.m_fPlayZoom, 0.0f);
    EXPECT_TRUE(bare.m_ThingsById.empty());
    EXPECT_TRUE(bare.m_MonstersById.empty());
}

TEST_F(GameModeTest, ThingsAndMonstersByIdTypeAndDifficulty)
{
    TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{
        {"data/things.dbc", GameModeThingTable()},
        {"data/monster.dbc", GameModeMonsterTable({{1001, 0}, {1002, 1}, {1003, 0}, {1001, 2}})},
        {"data-nm/monster.dbc", GameModeMonsterTable({{2001, 0}})}});
    Vozurur::AMode mode;
    Init(mode);

    ASSERT_EQ(mode.m_ThingsById.count(20), 1u);
    EXPECT_STREQ(mode.m_ThingsById[20]->m_ObjectFile.c_str(), "gold1.obj") << "the first row of an id wins";
    ASSERT_EQ(mode.m_ThingsByType[101].size(), 2u) << "both rows are listed by type";
    EXPECT_EQ(mode.m_ThingsByType[101][1]->m_nValue, 9u);
    EXPECT_TRUE(mode.m_ThingsById[3]->m_bBreakable);
    EXPECT_EQ(mode.m_ThingsById[3]->m_nHits, 3u);

    ASSERT_EQ(mode.m_MonstersById.count(1001), 1u);
    const Vozurur::MonsterRecord* const walker = mode.m_MonstersById[1001];
    EXPECT_FLOAT_EQ(walker->m_fSpeed, 1.0f);
    EXPECT_FLOAT_EQ(walker->m_fHitSoundPitch, 1.25f);
    EXPECT_STREQ(walker->m_ArrowFile.c_str(), "arrow.obj");
    EXPECT_EQ(mode.m_MonstersByChapter[0].size(), 2u);
    EXPECT_EQ(mode.m_MonstersByChapter[2].size(), 1u) << "a repeated id still counts in its chapter";

    mode.loadMonsterTable(false);
    EXPECT_EQ(mode.m_MonstersById.count(1001), 0u);
    EXPECT_EQ(mode.m_MonstersById.count(2001), 1u);
    EXPECT_EQ(mode.m_MonstersByChapter.count(1), 0u);
    EXPECT_FLOAT_EQ(walker->m_fSpeed, 1.0f) << "a living monster's record stays until the stage goes";
    mode.unloadLevel(nullptr);

    m_Settings->SetBool("normal", false);
    Vozurur::AMode nightmare;
    Init(nightmare);
    EXPECT_EQ(nightmare.m_MonstersById.count(2001), 1u) << "init follows the saved difficulty";
}

class GameModeContacts : public GameModeTest
{
protected:
    void SetUp() override
    {
        GameModeTest::SetUp();
        Phys::WorldDesc desc;
        desc.gravity = Math::Vector3(0.0f, -9.8f, 0.0f);
        ASSERT_EQ(RESULT_OK, m_Driver.Initialize(desc));
        m_Driver.m_pDelegate = &m_Mode;
        Core::Root::getInstance()->pPhysicsDevice = &m_Driver;
        m_pHero = TestEntity::Create();
        m_pMonster = TestEntity::Create();
        m_pArrow = Vozurur::Arrow::Create();
    }
    void TearDown() override
    {
        Core::ActorMgr::getInstance()->SetRunning(true);
        if (Core::Root::getInstance()->pPhysicsDevice == &m_Driver)
            Core::Root::getInstance()->pPhysicsDevice = nullptr;
        m_Driver.DestroyAllBodies();
        m_Driver.Shutdown();
        m_pHero->Release();
        m_pMonster->Release();
        m_pArrow->Release();
        GameModeTest::TearDown();
    }

    Phys::RigidBody2D* Box(float fX, float fY, float fHalf, float fMass, void* pUser, u32 nSurface = 0)
    {
        const Phys::Box2DShape shape(-fHalf, -fHalf, fHalf, fHalf);
        Phys::RigidBody2D* const body =
            m_Driver.CreateBody(&shape, Math::Vector3(fX, fY, 0.0f), Math::Quaternion::IDENTITY, fMass);
        body->SetUserData(pUser);
        body->GetMaterial()->m_nSurfaceType = nSurface;
        return body;
    }
    // A one-way platform whose origin is at y 0 (a thin slab).
    Phys::RigidBody2D* Platform()
    {
        const Phys::Box2DShape shape(-5.0f, -0.1f, 5.0f, 0.1f);
        Phys::RigidBody2D* const body =
            m_Driver.CreateBody(&shape, Math::Vector3(0.0f, 0.0f, 0.0f), Math::Quaternion::IDENTITY, 0.0f);
        body->GetMaterial()->m_nSurfaceType = Vozurur::AMode::SURFACE_ONE_WAY;
        return body;
    }

    void Step(int nSteps)
    {
        for (int i = 0; i < nSteps; ++i)
            m_Driver.Update(1.0f / 60.0f);
    }

    Vozurur::AMode m_Mode;
    Box2d::Box2DPhysicsDriver m_Driver;
    TestEntity* m_pHero = nullptr;
    TestEntity* m_pMonster = nullptr;
    Vozurur::Arrow* m_pArrow = nullptr;
};

TEST_F(GameModeContacts, TheFilterDecidesByEntityPositionAndFlag)
{
    Phys::RigidBody2D* const platform = Platform();
    Phys::RigidBody2D* const wall = Box(20.0f, 0.0f, 1.0f, 0.0f, nullptr);
    const struct
    {
        const char* m_Name;
        float m_fY;
        void* m_pUser;
        bool m_bStands;
        bool m_bPlatformFirst;
        bool m_bEnabled;
    } cases[] = {
        {"entity below", -1.0f, m_pHero, true, true, false},
        {"entity level with it", 0.0f, m_pHero, true, false, true},
        {"entity above", 1.0f, m_pHero, true, true, true},
        {"entity above, flag clear", 1.0f, m_pHero, false, false, false},
        {"arrow below", -1.0f, m_pArrow, true, true, true},
        {"plain wall below", -1.0f, nullptr, true, false, true},
    };
    for (const auto& c : cases) {
        m_pHero->setStandOnPlatforms(c.m_bStands);
        Phys::RigidBody2D* const other = Box(0.0f, c.m_fY, 0.5f, 1.0f, c.m_pUser);
        OneContact contact(c.m_bPlatformFirst ? platform : other, c.m_bPlatformFirst ? other : platform);
        m_Mode.OnPreSolve(&contact);
        EXPECT_EQ(contact.IsEnabled(), c.m_bEnabled) << c.m_Name;
        m_Driver.DestroyBody(other);
    }
    m_pHero->setStandOnPlatforms(true);

    Phys::RigidBody2D* const hero = Box(0.0f, 5.0f, 0.5f, 1.0f, m_pHero);
    Phys::RigidBody2D* const monster = Box(0.0f, 5.0f, 0.5f, 1.0f, m_pMonster);
    OneContact entities(hero, monster);
    m_Mode.OnPreSolve(&entities);
    EXPECT_FALSE(entities.IsEnabled()) << "two entities pass through each other";
    OneContact heroWall(hero, wall);
    m_Mode.OnPreSolve(&heroWall);
    EXPECT_TRUE(heroWall.IsEnabled()) << "an entity and a wall collide";
}

TEST_F(GameModeContacts, OneWayPlatformsCarryFromAboveAndLetThroughFromBelow)
{
    Platform();
    Phys::RigidBody2D* const falling = Box(-2.0f, 2.0f, 0.25f, 1.0f, m_pHero);
    Phys::RigidBody2D* const rising = Box(2.0f, -1.0f, 0.25f, 1.0f, m_pMonster);
    rising->SetGravityScale(0.0f);
    rising->SetLinearVelocity(Math::Vector3(0.0f, 4.0f, 0.0f));
    Step(120);
    EXPECT_NEAR(falling->GetPosition().y, 0.35f, 0.05f) << "rests on the platform";
    EXPECT_GT(rising->GetPosition().y, 2.0f) << "passed up through it";
}

// As on a stage: the platform's origin is its top and the hero, a character
// whose origin is its feet, jumps on it. A fall that a step takes past the
// top is first seen with the feet below it, and still lands, whatever the
// height of the jump.
TEST_F(GameModeContacts, OneWayPlatformsCatchTheHeroFromEveryJump)
{
    const Phys::Box2DShape slab(-5.0f, -0.125f, 5.0f, 0.0f);
    Phys::RigidBody2D* const platform =
        m_Driver.CreateBody(&slab, Math::Vector3::ZERO, Math::Quaternion::IDENTITY, 0.0f);
    platform->GetMaterial()->m_nSurfaceType = Vozurur::AMode::SURFACE_ONE_WAY;
    Phys::CharacterDesc desc;
    desc.halfWidth = 10.0f / 64.0f;
    desc.height = 44.0f / 64.0f;
    desc.center = Math::Vector3(0.5f, 0.0f, 0.0f);
    for (int nJump = 0; nJump < 12; ++nJump) {
        desc.position = Math::Vector3(0.0f, 0.3f, 0.0f);
        Phys::Character2D* const hero = m_Driver.CreateCharacter(desc);
        ASSERT_NE(nullptr, hero);
        hero->SetUserData(m_pHero);
        Step(30);
        ASSERT_NEAR(hero->GetPosition().y, 0.0f, 0.02f) << "stands on it";
        const float fSpeed = 2.0f + 0.75f * float(nJump);
        hero->SetLinearVelocity(Math::Vector3(0.0f, fSpeed, 0.0f));
        Step(int(2.0f * fSpeed / 9.8f * 60.0f) + 30);
        EXPECT_NEAR(hero->GetPosition().y, 0.0f, 0.02f) << "a jump up at " << fSpeed << " lands on it again";
        m_Driver.DestroyCharacter(hero);
    }
}

TEST_F(GameModeContacts, PauseHoldsBodiesAndActorsAndResumeRestartsThem)
{
    Core::ActorMgr* const actors = Core::ActorMgr::getInstance();
    Phys::RigidBody2D* const body = Box(0.0f, 10.0f, 0.25f, 1.0f, m_pMonster);
    body->SetSleepingAllowed(false);
    m_pMonster->activate();
    const auto frames = [&](int nFrames) {
        for (int i = 0; i < nFrames; ++i) {
            actors->Update(1.0f / 60.0f);
            Step(1);
        }
    };
    frames(1);
    EXPECT_EQ(m_pMonster->m_nUpdates, 1);

    m_Mode.pause();
    EXPECT_FALSE(m_Driver.m_bRunning);
    EXPECT_FALSE(actors->IsRunning());
    const float held = body->GetPosition().y;
    frames(10);
    EXPECT_EQ(body->GetPosition().y, held);
    EXPECT_EQ(m_pMonster->m_nUpdates, 1) << "a paused actor does not tick";

    m_Mode.resume();
    EXPECT_TRUE(m_Driver.m_bRunning);
    EXPECT_TRUE(actors->IsRunning());
    frames(10);
    EXPECT_LT(body->GetPosition().y, held);
    EXPECT_EQ(m_pMonster->m_nUpdates, 11);
    m_pMonster->unregisterFromTicks();
}

TEST_F(GameModeContacts, UnloadLevelShutsThePhysicsDeviceDown)
{
    m_Mode.m_pDoor = reinterpret_cast<Core::GameObject*>(&m_Mode);
    m_Mode.unloadLevel(nullptr);
    EXPECT_EQ(m_Mode.m_pDoor, nullptr);
    EXPECT_EQ(Core::Root::getInstance()->pPhysicsDevice, nullptr);
    EXPECT_EQ(m_Driver.GetWorld(), nullptr);
    ASSERT_EQ(RESULT_OK, m_Driver.Initialize(Phys::WorldDesc())); // for tear-down
}

TEST_F(GameModeContacts, UnloadLevelLeavesTheSceneAnEmptyUnscaledMap)
{
    TestSupport::CurrentSceneScope current;
    Core::CScene* const scene = current.GetScene();
    ASSERT_NE(scene, nullptr);
    Core::TiledMap* const level = TwoLayerMap(scene);
    NodeWith(level->getLayer(1)->getRootNode(), "monster", Vozurur::RunMonster::Create());
    ASSERT_EQ(level->getRootNode()->getScale(), Math::Vector3(2.0f, 2.0f, 2.0f));

    m_Mode.m_pDoor = reinterpret_cast<Core::GameObject*>(&m_Mode);
    m_Mode.unloadLevel(scene);
    const Core::TiledMap* const empty = scene->GetTiledMap();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getLayerCount(), 0u);
    EXPECT_EQ(empty->getRootNode()->getScale(), Math::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(m_Mode.m_pDoor, nullptr);
    EXPECT_EQ(Core::Root::getInstance()->pPhysicsDevice, nullptr);
    EXPECT_EQ(m_Driver.GetWorld(), nullptr);
    ASSERT_EQ(RESULT_OK, m_Driver.Initialize(Phys::WorldDesc())); // for tear-down
}

TEST_F(GameModeTest, KillAllMonstersHitsEveryEntityOfTheObjectLayerButTheHero)
{
    TestSupport::CurrentSceneScope current;
    Core::CScene* const scene = current.GetScene();
    ASSERT_NE(scene, nullptr);
    Core::TiledMap* const level = TwoLayerMap(scene);
    std::vector<Blow> blows;
    Core::Node* const objects = level->getLayer(1)->getRootNode();
    auto* const hero = Hearing<Vozurur::Player>::Make(&blows);
    auto* const walker = Hearing<Vozurur::RunMonster>::Make(&blows);
    auto* const nested = Hearing<Vozurur::RunMonster>::Make(&blows);
    auto* const coin = Hearing<Vozurur::Item>::Make(&blows);
    auto* const scenery = Hearing<Vozurur::RunMonster>::Make(&blows);
    NodeWith(objects, "hero", hero);
    NodeWith(objects, "walker", walker);
    NodeWith(NodeWith(objects, "group", nullptr), "nested", nested);
    NodeWith(objects, "coin", coin);
    NodeWith(level->getLayer(0)->getRootNode(), "scenery", scenery);

    Vozurur::AMode mode;
    mode.killAllMonsters();
    EXPECT_EQ(Core::ActorMgr::getInstance()->GetMessageCount(), 3u);
    Core::ActorMgr::getInstance()->DispatchMessages();
    ASSERT_EQ(blows.size(), 3u);
    std::vector<const Core::Actor*> hit;
    for (const Blow& blow : blows) {
        EXPECT_EQ(blow.m_nType, Vozurur::HurtMsg::TYPE_HIT);
        EXPECT_EQ(blow.m_nDamage, 10000u);
        hit.push_back(blow.m_pTarget);
    }
    std::vector<const Core::Actor*> expected{walker, nested, coin};
    std::sort(hit.begin(), hit.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(hit, expected) << "each monster and the item once, the hero and the other layer never";

    // Fewer than two layers: nothing is sent.
    blows.clear();
    scene->SetTiledMap(Core::TiledMap::Create(), Math::Vector3(1.0f, 1.0f, 1.0f));
    mode.killAllMonsters();
    EXPECT_EQ(Core::ActorMgr::getInstance()->GetMessageCount(), 0u);
}

TEST_F(GameModeTest, KillAllMonstersWithoutAStageDoesNothing)
{
    Vozurur::AMode mode;
    mode.killAllMonsters(); // no director scene
    {
        TestSupport::DirectorScope director; // a director with no scene yet
        mode.killAllMonsters();
    }
    EXPECT_EQ(Core::ActorMgr::getInstance()->GetMessageCount(), 0u);
}

} // namespace
