// The twins of the sixth chapter in the arena: the shared bar, the two
// deaths of which only the second wins, the tiers by name and their changes
// at "point1", the one arrow of a life, melee only at a hero in front, and
// the swings of the dashes.
#include <algorithm>
#include <cmath>

#include "BossArena.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/Visual2D/core_ProgressTimer.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Bosses/voz_Boss6.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Stage/voz_Arrow.h"
#include "Vozurur/Stage/voz_Projectile.h"

namespace {

using namespace BossArena;

const char* const OTHER_EFFECT = "role/dead/other-effect.obj";

// Row 0: 100 hit points, walking at col 12 (x 0.25), reach 4, wind-up 0.5,
// dash speed 0, swings of 0.5 s, rest 0.5, col 18 swings; row 1: the other
// twin's death effect, the arrow at 3 a second, "attack2" 1 s with the arrow
// at 0.5 s; row 2: wind-up 0.6, swings of 0.4 s, rest 0.5, col 18 swings.
std::vector<BossRow> Boss6Rows(float fWalk = 4.0f, float fSwings = 3.0f, float fSwings3 = 2.0f)
{
    std::vector<BossRow> rows(3);
    rows[0].m_nHP = 100;
    rows[0].m_fSpeed = fWalk;
    const float first[6] = {4.0f, 0.5f, 0.0f, 0.5f, 0.5f, fSwings};
    const float arrow[6] = {0.0f, 0.0f, 3.0f, 0.0f, 1.0f, 0.5f};
    const float second[6] = {0.0f, 0.6f, 0.0f, 0.4f, 0.5f, fSwings3};
    std::copy(first, first + 6, rows[0].m_fParameters);
    std::copy(arrow, arrow + 6, rows[1].m_fParameters);
    std::copy(second, second + 6, rows[2].m_fParameters);
    rows[1].m_DeathEffect = OTHER_EFFECT;
    return rows;
}

// A floor between two walls, a one-way plank 64 above it and another 128
// above it, "point1" at x 0.
const std::vector<Block> TIERS = {
    {-640.0f, -64.0f, 640.0f, 0.0f, 1},  {-704.0f, 0.0f, -640.0f, 512.0f, 1}, {640.0f, 0.0f, 704.0f, 512.0f, 1},
    {-320.0f, 56.0f, 320.0f, 64.0f, 2},  {-192.0f, 120.0f, 192.0f, 128.0f, 2},
};

// The floor and walls alone.
const std::vector<Block> FLAT(TIERS.begin(), TIERS.begin() + 3);

class Boss6Test : public ArenaTest
{
protected:
    void SetUp() override
    {
        m_nSavedLiving = Vozurur::Boss6::s_livingCount;
        ArenaTest::SetUp();
        m_pRandom.reset(new ForcedRandom(0));
        Stage(Boss6Rows());
        OpenDisplay();
    }

    void TearDown() override
    {
        ArenaTest::TearDown();
        Vozurur::Boss6::s_livingCount = m_nSavedLiving;
    }

    void Stage(const std::vector<BossRow>& rows, const std::vector<Block>& blocks = TIERS)
    {
        AddFiles({{"data/boss6.dbc", BossTable(rows)}});
        BuildArena(blocks);
        PlacePoint("point1", 0.0f, 0.0f);
    }

    Vozurur::Boss6* StartTwin(const char* name, float fX, float fY)
    {
        BossShape shape;
        shape.m_BossClass = Vozurur::Boss6::CLASS_NAME;
        shape.m_Name = name;
        return SpawnBoss<Vozurur::Boss6>(fX, fY, shape);
    }

    void SetBar(float fValue)
    {
        Core::Node* const control = m_pDisplay->GetControl(Utils::String("bossblood"));
        dynamic_cast<Core::ProgressTimer*>(control->getAttachedObject())->setProgress(fValue);
    }

    // A fresh stage, display and count for the next case.
    void Reset()
    {
        Stage(Boss6Rows());
        Scene()->RemoveWindow(m_pDisplay);
        OpenDisplay();
        m_Spawns.clear();
        m_Analytics.m_Events.clear();
    }

    u32 m_nSavedLiving = 0;
};

TEST_F(Boss6Test, HitsLowerTheSharedBarByTheirShareOfBothTwins)
{
    struct Case
    {
        const char* m_Name;
        std::vector<std::pair<int, u32>> m_Hits; // (twin 0 "boss1" or 1, damage), a frame each
        bool m_bFreshBar;                        // a full bar before the last hit
        float m_fBar;
        std::vector<u32> m_HP;
    } cases[] = {
        {"30 on the first", {{0, 30}}, false, 85.0f, {70, 100}},
        {"30 on the second", {{1, 30}}, false, 85.0f, {100, 70}},
        {"one killed from full", {{0, 100}}, false, 50.0f, {0, 100}},
        {"500 on 20 left", {{0, 80}, {0, 500}}, false, 50.0f, {0, 100}},
        {"a first death on a full bar", {{1, 100}}, true, 50.0f, {100, 0}},
        {"the second death sets it to 0", {{0, 100}, {1, 100}}, true, 0.0f, {0, 0}},
        {"hits on the dead count nothing", {{1, 100}, {1, 100}, {0, 10}}, false, 45.0f, {90, 0}},
    };
    for (const Case& c : cases) {
        Reset();
        Vozurur::Boss6* const twins[2] = {StartTwin("boss1", -400.0f, 0.0f), StartTwin("twin", 400.0f, 0.0f)};
        ASSERT_NE(twins[0], nullptr);
        ASSERT_NE(twins[1], nullptr);
        EXPECT_EQ(Vozurur::Boss6::s_livingCount, 2u);
        for (size_t i = 0; i < c.m_Hits.size(); ++i) {
            const auto& hit = c.m_Hits[i];
            if (c.m_bFreshBar && i + 1 == c.m_Hits.size())
                SetBar(100.0f);
            Hit(twins[hit.first], hit.second);
            Frame();
        }
        EXPECT_FLOAT_EQ(BarValue(), c.m_fBar) << c.m_Name;
        EXPECT_EQ(twins[0]->getHP(), c.m_HP[0]) << c.m_Name;
        EXPECT_EQ(twins[1]->getHP(), c.m_HP[1]) << c.m_Name;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(StateOf(*twins[i]) == "dead", c.m_HP[i] == 0) << c.m_Name << " " << i;
        for (Vozurur::Boss6* twin : twins)
            if (twin->getHP() > 0)
                twin->destroyOwnerLater();
        Frames(70); // the dead go with their sequences
    }
}

TEST_F(Boss6Test, OnlyTheSecondDeathBringsTheGemAndTheWin)
{
    m_Settings->SetUInt(Utils::String("s56"), 1);
    Vozurur::Boss6* const first = StartTwin("boss1", -400.0f, 0.0f);
    Vozurur::Boss6* const second = StartTwin("twin", 400.0f, 0.0f);
    EXPECT_EQ(first->getTier(), 1u);
    EXPECT_EQ(second->getTier(), 2u);
    const u32 nExp = Vozurur::HeroData::getInstance()->m_nExp;
    const u32 nThings = Vozurur::AMode::getInstance()->m_nThingCounter;

    // The first twin: effect of row 0, loot, experience; nothing of the win.
    Hit(first, 1000);
    Frame();
    EXPECT_EQ(Vozurur::Boss6::s_livingCount, 1u);
    EXPECT_TRUE(m_Analytics.m_Events.empty());
    EXPECT_EQ(m_Settings->GetUInt(Utils::String("s56"), 0), 1u);
    EXPECT_FALSE(Vozurur::LevelTable::getInstance()->m_bFirstBossWin);
    ASSERT_GT(FramesUntil([&] { return m_Spawns.count(GameFixtures::SpawnRecorder::DROPS) > 0; }), 0);
    ASSERT_EQ(m_Spawns.count(GameFixtures::SpawnRecorder::DEATH_EFFECT), 1u);
    EXPECT_EQ(m_Spawns.sequence(), (std::vector<std::string>{"death effect", "drops"}));
    EXPECT_EQ(m_Spawns.entries()[0].m_pRecord->m_DeathEffect, "role/dead/boss-effect.obj");
    EXPECT_NEAR(m_Spawns.entries()[0].m_Position.x, -400.0f, 1.0f);
    EXPECT_EQ(Vozurur::HeroData::getInstance()->m_nExp, nExp + 40u);
    Frames(180);
    EXPECT_EQ(Vozurur::AMode::getInstance()->m_nThingCounter, nThings) << "no gem";

    // The second: effect of row 1, the win at once, the gem 2 s after its "dead".
    m_Spawns.clear();
    Hit(second, 1000);
    Frame();
    EXPECT_EQ(Vozurur::Boss6::s_livingCount, 0u);
    EXPECT_EQ(m_Analytics.m_Events, std::vector<std::string>{"boss6:boss6-win"});
    EXPECT_TRUE(Vozurur::LevelTable::getInstance()->m_bFirstBossWin);
    EXPECT_EQ(m_Settings.Reload()->GetUInt(Utils::String("s56"), 0), 2u);
    EXPECT_FLOAT_EQ(BarValue(), 0.0f);
    ASSERT_GT(FramesUntil([&] { return m_Spawns.count(GameFixtures::SpawnRecorder::DROPS) > 0; }), 0);
    ASSERT_EQ(m_Spawns.count(GameFixtures::SpawnRecorder::DEATH_EFFECT), 1u);
    EXPECT_EQ(m_Spawns.entries()[0].m_pRecord->m_DeathEffect, OTHER_EFFECT);
    EXPECT_EQ(Vozurur::HeroData::getInstance()->m_nExp, nExp + 80u);
    const std::string gemName = "Ic-" + std::to_string(nThings + 1);
    const int nGem = FramesUntil([&] { return LayerObject(gemName) != nullptr; }, 300);
    EXPECT_NEAR(nGem, 120, 1) << "2.0 s after \"dead\" ends";
    EXPECT_EQ(m_Audio.m_Music.m_Fades, std::vector<std::string>{"save.mp3@0.3"});
}

TEST_F(Boss6Test, AfterTenSecondsAtPointOneTheTiersGoUpThenDown)
{
    Vozurur::HeroData::getInstance()->m_nCurrentHP = 0; // no melee
    Vozurur::Boss6* const twin = StartTwin("boss1", -128.0f, 0.0f);
    SpawnHero(600.0f, 400.0f, true);
    ASSERT_EQ(twin->getTier(), 1u);
    struct Step
    {
        const char* m_Change;
        u32 m_nTier;
        float m_fFeetY;
    } steps[] = {{"change2", 2, 64.0f}, {"change3", 3, 128.0f}, {"change1", 1, 0.0f}, {"change2", 2, 64.0f}};
    for (const Step& step : steps) {
        ASSERT_GT(FramesUntil([&] { return StateOf(*twin).compare(0, 6, "change") == 0; }, 1800), 0) << step.m_Change;
        EXPECT_EQ(StateOf(*twin), step.m_Change);
        EXPECT_NEAR(FeetOf(*twin).x, 0.0f, 32.5f) << step.m_Change << ": within 0.5 of point1";
        EXPECT_FLOAT_EQ(twin->getRunTime(), 0.0f);
        ASSERT_GT(FramesUntil([&] { return StateOf(*twin) == "run"; }, 120), 0) << step.m_Change;
        EXPECT_EQ(twin->getTier(), step.m_nTier) << step.m_Change;
        EXPECT_TRUE(twin->standsOnPlatforms()) << step.m_Change;
        Frames(90);
        EXPECT_NEAR(FeetOf(*twin).y, step.m_fFeetY, 2.0f) << step.m_Change << ": standing on its tier";
    }
}

TEST_F(Boss6Test, TheArrowComesOnceAtFiveSecondsOfPatrolEvenWithTheHeroInFront)
{
    struct Case
    {
        const char* m_Name;
        std::vector<Block> m_Blocks;
        float m_fX;          // the twin, standing
        bool m_bRight;       // its facing (a wall on its left turns it)
        float m_fBehindX, m_fFrontX;
    } cases[] = {
        {"facing left", FLAT, 0.0f, false, 10.0f, -40.0f},
        {"facing right", {{-640.0f, -64.0f, 640.0f, 0.0f, 1}, {-384.0f, 0.0f, -320.0f, 512.0f, 1}}, -290.0f, true,
         -300.0f, -250.0f},
    };
    for (const Case& c : cases) {
        Stage(Boss6Rows(0.0f), c.m_Blocks);
        Vozurur::Boss6* const twin = StartTwin("boss1", c.m_fX, 0.0f);
        BodyOnlyHero* const hero = SpawnHero(c.m_fBehindX, 0.0f, true);
        ASSERT_GT(FramesUntil([&] { return StateOf(*twin) == "run"; }), 0) << c.m_Name;
        // Behind it the hero is never dashed at.
        while (twin->getRunTime() + FRAME < Vozurur::Boss6::ARROW_TIME) {
            Frame();
            ASSERT_EQ(StateOf(*twin), "run") << c.m_Name << " at " << twin->getRunTime();
        }
        ASSERT_EQ(FacesRight(*twin), c.m_bRight) << c.m_Name;
        MoveTo(*hero, c.m_fFrontX, 0.0f);
        const u32 nBefore = Vozurur::g_nProjectileCounter;
        Frame();
        EXPECT_EQ(StateOf(*twin), "attack2") << c.m_Name;
        EXPECT_TRUE(twin->isArrowFired());
        const int nShot = FramesUntil([&] { return Vozurur::g_nProjectileCounter > nBefore; }, 60);
        EXPECT_NEAR(nShot, 30, 1) << c.m_Name << ": row 1 column 18 into the state";
        Core::GameObject* const arrow = LayerObject("~-" + std::to_string(nBefore + 1));
        ASSERT_NE(arrow, nullptr) << c.m_Name;
        const Vozurur::Arrow* const shot =
            dynamic_cast<Vozurur::Arrow*>(arrow->findComponent(Utils::String("Vozurur.Arrow"), true));
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->m_vVelocity, Math::Vector3(c.m_bRight ? 3.0f : -3.0f, 0.0f, 0.0f)) << c.m_Name;
        EXPECT_NEAR(arrow->getPosition().x, c.m_fX + (c.m_bRight ? 10.0f : -10.0f), 6.0f) << c.m_Name;
        EXPECT_NEAR(arrow->getPosition().y, 24.0f, 1.0f) << c.m_Name;
        const Core::Node* const turn = arrow->findNode(Utils::String("all"));
        ASSERT_NE(turn, nullptr);
        EXPECT_EQ(std::fabs(turn->getOrientation().y) > 0.999f, c.m_bRight) << c.m_Name;

        // Never again, though the hero stays in reach in front.
        int nArrows = 0, nDashes = 0;
        std::string last = StateOf(*twin);
        for (int i = 0; i < 900; ++i) {
            Frame();
            const std::string state = StateOf(*twin);
            if (state != last) {
                nArrows += state == "attack2" ? 1 : 0;
                nDashes += state == "beforeattack1" ? 1 : 0;
            }
            last = state;
        }
        EXPECT_EQ(nArrows, 0) << c.m_Name;
        EXPECT_GT(nDashes, 0) << c.m_Name;
        twin->destroyOwnerLater();
        hero->destroyOwnerLater();
        Frame();
    }
}

TEST_F(Boss6Test, EachDashRunsItsSwingCount)
{
    struct Case
    {
        const char* m_Name;
        i32 m_nDraw;
        float m_fSwings, m_fSwings3;
        const char* m_WindUp;
        const char* m_Dash;
        const char* m_Rest;
        int m_nFrames;
        bool m_bLogged;
    } cases[] = {
        {"three swings of attack1", 0, 3.0f, 2.0f, "beforeattack1", "attack1", "stay", 90, false},
        {"two swings of attack3", 1, 3.0f, 2.0f, "beforeattack3", "attack3", "stay1", 48, false},
        {"2.9 swings", 0, 2.9f, 2.0f, "beforeattack1", "attack1", "stay", 60, false},
        {"a count below 1 is one", 1, 3.0f, 0.5f, "beforeattack3", "attack3", "stay1", 24, true},
    };
    for (const Case& c : cases) {
        Stage(Boss6Rows(4.0f, c.m_fSwings, c.m_fSwings3), FLAT);
        m_pRandom->set(c.m_nDraw);
        TestSupport::LogCapture log;
        Vozurur::Boss6* const twin = StartTwin("boss1", 0.0f, 0.0f);
        BodyOnlyHero* const hero = SpawnHero(-40.0f, 0.0f, true);
        ASSERT_GT(FramesUntil([&] { return StateOf(*twin) == c.m_WindUp; }), 0) << c.m_Name;
        EXPECT_EQ(m_pRandom->m_Ranges.back(), std::make_pair(0, 1)) << c.m_Name;
        // The first wind-up stops the walk; the second leaves it (one unit a second, left).
        EXPECT_FLOAT_EQ(VelocityOf(*twin).x, c.m_nDraw == 0 ? 0.0f : -1.0f) << c.m_Name;
        ASSERT_GT(FramesUntil([&] { return StateOf(*twin) == c.m_Dash; }), 0) << c.m_Name;
        int nFrames = 0;
        while (StateOf(*twin) == c.m_Dash && nFrames < 600) {
            Frame();
            ++nFrames;
        }
        EXPECT_NEAR(nFrames, c.m_nFrames, 2) << c.m_Name;
        EXPECT_EQ(StateOf(*twin), c.m_Rest) << c.m_Name;
        EXPECT_EQ(log.contains("swing count of 0.5 in its table counts as one"), c.m_bLogged) << c.m_Name;
        twin->destroyOwnerLater();
        hero->destroyOwnerLater();
        Frame();
    }
}

} // namespace
