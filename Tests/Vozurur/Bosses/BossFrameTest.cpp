// What every boss shares, seen on the first boss in the arena: its table of
// the difficulty, an inert boss on bad content, hits and the stage display's
// bar, death in two steps with the record of the first win, touch damage.
#include "BossArena.h"
#include "Component/cu_ComponentService.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Audio/ad_AudioDevice.h"
#include "Engine/Runtime/core_Root.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Bosses/voz_Boss1.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Services/voz_SoundMgr.h"
#include "Vozurur/Stage/voz_Arrow.h"
#include "Vozurur/Stage/voz_Projectile.h"

namespace {

using namespace BossArena;

// A class under the hero's: its actors are not the hero.
class HeroKinClass : public Vozurur::NamedClass
{
public:
    static constexpr const char* NAME = "BossTest.HeroKin";
    HeroKinClass() : NamedClass(NAME) {}
};

// The first boss with the frame's shot and waypoints in reach of the test.
class ReachingBoss : public Vozurur::Boss1
{
public:
    static constexpr const char* CLASS_NAME = "BossTest.ReachingBoss";
    static ReachingBoss* Create() { return new ReachingBoss(); }
    using Boss::findWaypoint;
    using Boss::shoot;

protected:
    ReachingBoss() { setClass(Utils::String(CLASS_NAME)); }
    ~ReachingBoss() override = default;
};

class FClass_ReachingBoss : public Vozurur::GameClass<ReachingBoss>
{
};

class HeroKin : public BodyOnlyHero
{
public:
    HeroKin() { setClass(Utils::String(HeroKinClass::NAME)); }

protected:
    ~HeroKin() override = default;
};

class BossFrameTest : public ArenaTest
{
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        BuildArena();
        OpenDisplay();
        m_pHero = SpawnHero(-560.0f, 0.0f);
    }

    // A boss standing on the floor (the hero far away on it).
    Vozurur::Boss1* StartBoss(const BossShape& shape = BossShape())
    {
        return SpawnBoss<Vozurur::Boss1>(0.0f, 0.0f, shape);
    }
    // The boss's object gone at the end of a frame, before the next case.
    void Remove(Vozurur::Boss* boss)
    {
        boss->destroyOwnerLater();
        Frame();
    }

    BodyOnlyHero* m_pHero = nullptr;
};

TEST_F(BossFrameTest, StartReadsTheTableOfTheDifficultyAndStopsFirst)
{
    std::vector<BossRow> normal(2), nightmare(2);
    normal[0].m_nHP = 200;
    nightmare[0].m_nHP = 300;
    AddFiles({{"data/boss1.dbc", BossTable(normal)}, {"data-nm/boss1.dbc", BossTable(nightmare)}});
    struct Case
    {
        const char* m_Name;
        bool m_bSet; // false: no setting
        bool m_bNormal;
        u32 m_nHP;
    } cases[] = {{"no setting", false, false, 200}, {"normal", true, true, 200}, {"nightmare", true, false, 300}};
    for (const Case& c : cases) {
        if (c.m_bSet)
            m_Settings->SetBool(Utils::String("normal"), c.m_bNormal);
        Vozurur::Boss1* const boss = StartBoss();
        ASSERT_NE(boss, nullptr) << c.m_Name;
        EXPECT_EQ(boss->getHP(), c.m_nHP) << c.m_Name;
        EXPECT_EQ(boss->getRecords().size(), 2u) << c.m_Name;
        EXPECT_EQ(StateOf(*boss), "stop") << c.m_Name;
        EXPECT_TRUE(boss->isActive()) << c.m_Name;
        EXPECT_EQ(boss->getFacing(), 0u) << c.m_Name;
        EXPECT_NE(boss->getSkin(), nullptr) << c.m_Name;
        EXPECT_NE(boss->getAttackL(), nullptr) << c.m_Name;
        EXPECT_NE(boss->getAttackR(), nullptr) << c.m_Name;
        Remove(boss);
    }
}

TEST_F(BossFrameTest, RecordsKeepTheBossColumnsAndTheProbeBoxIsShrunkATenthASide)
{
    std::vector<BossRow> rows(2);
    rows[0].m_fSpeed = 6.0f;
    rows[1].m_fParameters[5] = 2.7f;
    AddFiles({{"data/boss1.dbc", BossTable(rows)}});
    Vozurur::Boss1* const boss = StartBoss();
    ASSERT_NE(boss, nullptr);
    const Vozurur::BossRecord& first = *boss->getRecord(0);
    EXPECT_EQ(first.m_nDamage, 7u);
    EXPECT_EQ(first.m_nExp, 40u);
    EXPECT_EQ(first.m_DeathEffect, "role/dead/boss-effect.obj");
    EXPECT_EQ(first.m_ArrowFile, "object/arrow/boss-shot.obj");
    EXPECT_EQ(first.m_PieceTexture, "boss");
    EXPECT_EQ(first.m_PieceAnimation, "fly");
    EXPECT_FLOAT_EQ(first.m_fSpeed, 1.5f) << "column 12 x 0.25";
    EXPECT_FLOAT_EQ(first.getParameter(13), 4.0f);
    EXPECT_FLOAT_EQ(boss->getRecord(1)->getParameter(18), 2.7f);
    EXPECT_EQ(first.m_HitSound, "sound/boss-hit.ogg");
    EXPECT_FLOAT_EQ(first.m_fHitSoundPitch, 1.5f);
    EXPECT_EQ(boss->getRecord(2), nullptr);

    // A 1 x 1 box from (-0.5, 0) to (0.5, 1) in physics units.
    const Core::PhysicsRect& probe = boss->getProbeBox();
    EXPECT_FLOAT_EQ(probe.left, -0.4f);
    EXPECT_FLOAT_EQ(probe.bottom, 0.1f);
    EXPECT_FLOAT_EQ(probe.right, 0.4f);
    EXPECT_FLOAT_EQ(probe.top, 0.9f);
    EXPECT_FLOAT_EQ(boss->getProbeReach().x, 0.2f);
    EXPECT_FLOAT_EQ(boss->getProbeReach().y, 0.2f);
}

TEST_F(BossFrameTest, BadContentLeavesTheBossInertAndNamesTheTable)
{
    BossShape noBody;
    noBody.m_bController = false;
    struct Case
    {
        const char* m_Name;
        std::vector<unsigned char> m_Table; // empty: no table file
        BossShape m_Shape;
        const char* m_Logged;
    } cases[] = {
        {"no body", BossTable(std::vector<BossRow>(2)), noBody, "character controller"},
        {"no table", {}, BossShape(), "data/boss1.dbc"},
        {"one row", BossTable(std::vector<BossRow>(1)), BossShape(), "data/boss1.dbc] has 1 rows"},
        {"twenty columns", BossTable(std::vector<BossRow>(2), 20), BossShape(), "data/boss1.dbc] has 20 columns"},
    };
    for (const Case& c : cases) {
        if (c.m_Table.empty())
            AddFiles({{"data/boss1.dbc", {}}});
        else
            AddFiles({{"data/boss1.dbc", c.m_Table}});
        TestSupport::LogCapture log;
        Vozurur::Boss1* const boss = StartBoss(c.m_Shape);
        ASSERT_NE(boss, nullptr) << c.m_Name;
        EXPECT_TRUE(log.contains(c.m_Logged)) << c.m_Name << ": " << ::testing::PrintToString(log.lines());
        EXPECT_EQ(boss->getHP(), 0u) << c.m_Name;
        EXPECT_TRUE(boss->getRecords().empty()) << c.m_Name;
        EXPECT_EQ(boss->getCurrentState(), nullptr) << c.m_Name;
        EXPECT_FALSE(boss->isActive()) << c.m_Name;
        Hit(boss, 1000);
        Frames(3);
        EXPECT_EQ(boss->getCurrentState(), nullptr) << c.m_Name << ": a hit is ignored";
        EXPECT_TRUE(m_Analytics.m_Events.empty()) << c.m_Name;
        EXPECT_EQ(BarValue(), 100.0f) << c.m_Name;
        Remove(boss);
    }
}

TEST_F(BossFrameTest, HitsLowerHitPointsAndTheBarUntilOneKills)
{
    struct Case
    {
        const char* m_Name;
        std::vector<std::pair<u32, u32>> m_Hits; // (type, damage), delivered in one frame
        u32 m_nHP;
        float m_fBar;
        const char* m_State;
        size_t m_nSounds;
    } cases[] = {
        {"one less than all", {{0, 199}}, 1, 0.5f, "stop", 1},
        {"all", {{0, 200}}, 0, 0.0f, "dead", 0},
        {"more than all", {{0, 5000}}, 0, 0.0f, "dead", 0},
        {"hurt, kill, then ignored", {{0, 150}, {0, 100}, {0, 10}}, 0, 0.0f, "dead", 1},
        {"another type", {{1, 500}}, 200, 100.0f, "stop", 0},
    };
    for (const Case& c : cases) {
        m_Audio.m_Pool.m_Played.clear();
        m_Spawns.clear();
        Vozurur::Boss1* const boss = StartBoss();
        ASSERT_NE(boss, nullptr) << c.m_Name;
        // A fresh display, its bar full.
        Scene()->RemoveWindow(m_pDisplay);
        OpenDisplay();
        for (const auto& hit : c.m_Hits)
            Hit(boss, hit.second, hit.first);
        Frame();
        EXPECT_EQ(boss->getHP(), c.m_nHP) << c.m_Name;
        EXPECT_FLOAT_EQ(BarValue(), c.m_fBar) << c.m_Name;
        EXPECT_EQ(StateOf(*boss), c.m_State) << c.m_Name;
        EXPECT_EQ(m_Audio.m_Pool.m_Played.size(), c.m_nSounds) << c.m_Name;
        if (c.m_nSounds) {
            EXPECT_EQ(m_Audio.m_Pool.m_Played[0], "sound/boss-hit.ogg") << c.m_Name;
            EXPECT_FLOAT_EQ(m_Audio.m_Pool.m_fLastVolume, 1.0f) << c.m_Name;
            EXPECT_FLOAT_EQ(m_Audio.m_Pool.m_fLastPitch, 1.5f) << c.m_Name;
        }
        Remove(boss);
    }
}

TEST_F(BossFrameTest, WithoutTheBarOrTheDisplayAHitStillCounts)
{
    Scene()->RemoveWindow(m_pDisplay);
    m_pDisplay = nullptr;
    Vozurur::Boss1* boss = StartBoss();
    Hit(boss, 50);
    Frame();
    EXPECT_EQ(boss->getHP(), 150u) << "no window \"game\"";

    OpenDisplay(false);
    Hit(boss, 50);
    Frame();
    EXPECT_EQ(boss->getHP(), 100u) << "no bar \"bossblood\"";
    Hit(boss, 100);
    Frame();
    EXPECT_EQ(StateOf(*boss), "dead");
}

TEST_F(BossFrameTest, WithoutAnAudioDeviceAHitIsSilent)
{
    Vozurur::Boss1* const boss = StartBoss();
    Core::Root* const root = Core::Root::getInstance();
    Ad::AudioDevice* const saved = root->pAudioDevice;
    root->pAudioDevice = nullptr;
    Hit(boss, 10);
    Frame();
    root->pAudioDevice = saved;
    EXPECT_EQ(boss->getHP(), 190u);
    EXPECT_TRUE(m_Audio.m_Pool.m_Played.empty());
}

TEST_F(BossFrameTest, TheFirstWinIsRecordedOnceAndTheStageKeyAlwaysSaved)
{
    struct Case
    {
        const char* m_Name;
        u32 m_nKey; // "s06" before the kill
        bool m_bNormal;
        std::vector<std::string> m_Events;
        bool m_bFirstWin;
    } cases[] = {
        {"opened, normal", 1, true, {"boss1:boss1-win"}, true},
        {"opened, nightmare", 1, false, {"nm-boss1:boss1-win"}, true},
        {"beaten before", 2, true, {}, false},
        {"locked", 0, true, {}, false},
    };
    for (const Case& c : cases) {
        m_Analytics.m_Events.clear();
        Vozurur::LevelTable::getInstance()->m_bFirstBossWin = false;
        m_Settings->SetBool(Utils::String("normal"), c.m_bNormal);
        m_Settings->SetUInt(Utils::String("s06"), c.m_nKey);
        Vozurur::Boss1* const boss = StartBoss();
        Hit(boss, 1000);
        Frame();
        EXPECT_EQ(m_Analytics.m_Events, c.m_Events) << c.m_Name;
        EXPECT_EQ(Vozurur::LevelTable::getInstance()->m_bFirstBossWin, c.m_bFirstWin) << c.m_Name;
        EXPECT_EQ(m_Settings->GetUInt(Utils::String("s06"), 0), 2u) << c.m_Name;
        EXPECT_EQ(m_Settings.Reload()->GetUInt(Utils::String("s06"), 0), 2u) << c.m_Name << ": saved";
        Remove(boss);
    }
}

TEST_F(BossFrameTest, DeathReleasesTheBossThenTheGemComesTwoSecondsLaterWithOrWithoutMusic)
{
    struct Case
    {
        bool m_bMusic;
        bool m_bAudioDevice;
    } cases[] = {{true, true}, {false, true}, {true, false}};
    Core::Root* const root = Core::Root::getInstance();
    Ad::AudioDevice* const device = root->pAudioDevice;
    for (const Case& c : cases) {
        const bool bMusic = c.m_bMusic && c.m_bAudioDevice;
        Vozurur::SoundMgr::getInstance()->m_bMusicOn = c.m_bMusic;
        root->pAudioDevice = c.m_bAudioDevice ? device : nullptr;
        m_Audio.m_Music.m_Fades.clear();
        m_Spawns.clear();
        const u32 nExp = Vozurur::HeroData::getInstance()->m_nExp;
        BossShape shape;
        shape.m_fDeadSeconds = 0.5f;
        Vozurur::Boss1* const boss = StartBoss(shape);
        MoveTo(*boss, 64.0f, 0.0f);
        Frame();
        const std::string name = ObjectOf(*boss)->getName().c_str();
        const Math::Vector3 place = ObjectOf(*boss)->getPosition();
        Hit(boss, 1000);
        Frame();
        ASSERT_EQ(StateOf(*boss), "dead");

        const int nSequenceEnd = FramesUntil([&] { return m_Spawns.count(GameFixtures::SpawnRecorder::DROPS) > 0; });
        EXPECT_NEAR(nSequenceEnd, 30, 2) << "the 0.5 s sequence";
        EXPECT_EQ(m_Spawns.count(GameFixtures::SpawnRecorder::DROPS), 1u);
        ASSERT_EQ(m_Spawns.count(GameFixtures::SpawnRecorder::DEATH_EFFECT), 1u);
        EXPECT_EQ(m_Spawns.sequence(), (std::vector<std::string>{"drops", "death effect"}));
        for (const GameFixtures::SpawnRecorder::Entry& entry : m_Spawns.entries()) {
            EXPECT_NEAR(entry.m_Position.x, place.x, 1.0f) << entry.m_What;
            EXPECT_NEAR(entry.m_Position.y, place.y, 1.0f) << entry.m_What;
        }
        EXPECT_EQ(m_Spawns.entries()[1].m_pRecord->m_DeathEffect, "role/dead/boss-effect.obj");
        EXPECT_EQ(Vozurur::HeroData::getInstance()->m_nExp, nExp + 40u);
        Frame();
        EXPECT_EQ(LayerObject(name), nullptr) << "released by the end of the next frame";

        const std::string gemName = "Ic-" + std::to_string(Vozurur::AMode::getInstance()->m_nThingCounter + 1);
        const int nGem = FramesUntil([&] { return LayerObject(gemName) != nullptr; }, 300);
        EXPECT_NEAR(nGem + 1, 120, 1) << "2.0 s after the end of \"dead\"";
        Core::GameObject* const gem = LayerObject(gemName);
        ASSERT_NE(gem, nullptr);
        EXPECT_EQ(gem->getPosition(), Math::Vector3(GEM_X, GEM_Y, 0.0f));
        if (bMusic)
            EXPECT_EQ(m_Audio.m_Music.m_Fades, std::vector<std::string>{"save.mp3@0.3"});
        else
            EXPECT_TRUE(m_Audio.m_Music.m_Fades.empty());
        EXPECT_EQ(m_Spawns.count(GameFixtures::SpawnRecorder::DROPS), 1u) << "nothing twice";
        Core::DeferredRelease::getInstance()->Add(gem);
        Frame();
        root->pAudioDevice = device;
    }
}

TEST_F(BossFrameTest, TouchHurtsOnlyTheHeroClassItselfAndNotWhileDead)
{
    Vozurur::Boss1* const boss = StartBoss();
    BodyOnlyHero* const hero = m_pHero;
    MoveTo(*hero, 30.0f, 0.0f);
    Frames(5);
    ASSERT_FALSE(hero->m_Hits.empty()) << "a hero touching the boss";
    EXPECT_EQ(hero->m_Hits[0], 7u);

    // An actor of a class derived from the hero's is not the hero.
    CU::ComponentService* const service = CU::ComponentService::getInstance();
    service->Register<HeroKinClass>(Utils::String("Vozurur.Player"));
    BodyOnlyHero* const other = SpawnHero(-30.0f, 0.0f, false, false, new HeroKin());
    ASSERT_TRUE(other->isKindOf(Utils::String("Vozurur.Player")));
    Frames(5);
    EXPECT_TRUE(other->m_Hits.empty());
    other->destroyOwnerLater();
    Frame();
    service->UnregisterClass(Utils::String(HeroKinClass::NAME));

    Hit(boss, 1000);
    Frame();
    hero->m_Hits.clear();
    Frames(10);
    EXPECT_TRUE(hero->m_Hits.empty()) << "no touch damage while dead";
}

} // namespace

namespace {

TEST_F(BossFrameTest, ShotsAreNumberedArrowsOnLayerOneAndWaypointsAreLayerOneNodes)
{
    CU::ComponentService* const service = CU::ComponentService::getInstance();
    service->Register<FClass_ReachingBoss>(Utils::String("Vozurur.Boss1"));
    BossShape shape;
    shape.m_BossClass = ReachingBoss::CLASS_NAME;
    ReachingBoss* const boss = SpawnBoss<ReachingBoss>(0.0f, 0.0f, shape);
    ASSERT_NE(boss, nullptr);

    Vozurur::g_nProjectileCounter = 41;
    const Math::Vector3 velocity(-3.0f, 0.5f, 0.0f);
    Vozurur::Arrow* const shot = boss->shoot(1, Math::Vector3(-64.0f, 32.0f, 0.0f), velocity);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(Vozurur::g_nProjectileCounter, 42u) << "raised before its use";
    Core::GameObject* const object = LayerObject("~-42");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(ObjectOf(*shot), object);
    EXPECT_STREQ(object->getFileName().c_str(), "object/arrow/boss-shot.obj") << "column 7 of the row";
    EXPECT_EQ(shot->m_nDamage, 7u) << "the first row's damage";
    EXPECT_EQ(shot->m_vVelocity, velocity);
    EXPECT_EQ(boss->shoot(2, Math::Vector3::ZERO, velocity), nullptr) << "no third row";

    Math::Vector3 point;
    ASSERT_TRUE(boss->findWaypoint(Utils::String("point2"), point));
    EXPECT_EQ(point, Math::Vector3(384.0f, 0.0f, 0.0f));
    EXPECT_TRUE(boss->findWaypoint(Utils::String("gem"), point));
    EXPECT_FALSE(boss->findWaypoint(Utils::String("point9"), point));

    boss->destroyOwnerLater();
    Frame();
    service->UnregisterClass(Utils::String(ReachingBoss::CLASS_NAME));
}

} // namespace
