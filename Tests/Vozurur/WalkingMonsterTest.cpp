// The walking monster on a test stage: its probes at walls, ledges and
// slopes, turning and walking, touch damage, being hurt and dying, and
// object files that lack parts.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Visual2D/core_ProgressTimer.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Creatures/voz_RunMonster.h"
#include "Vozurur/Game/voz_AMode.h"
#include "WalkerWorld.h"

namespace WalkerTest {

namespace {

using GameFixtures::SpawnRecorder;

const float DEG = 0.017453292f;

// How far the wall ray reaches beyond the controller's box (world units).
const float WALL_REACH = 0.046875f * UNIT;

Block Mirrored(const Block& block)
{
    return {-block.m_fRight, block.m_fBottom, -block.m_fLeft, block.m_fTop, block.m_nSurface};
}

Polygon Mirrored(const Polygon& polygon)
{
    Polygon mirrored = polygon;
    for (std::vector<float>& point : mirrored.m_Points)
        point[0] = -point[0];
    return mirrored;
}

// A wedge whose face rises at that angle towards negative x from its foot at (x, 0).
Polygon Rise(float fFootX, float fDegrees, u32 nSurface = 1)
{
    const float fRun = 400.0f;
    return {{{fFootX, 0.0f, 0.0f}, {fFootX - fRun, 0.0f, 0.0f}, {fFootX - fRun, fRun * std::tan(fDegrees * DEG), 0.0f}},
            nSurface};
}

size_t LinesNaming(const TestSupport::LogCapture& log, const std::string& part)
{
    size_t n = 0;
    for (const std::string& line : log.lines())
        n += line.find("\"" + part + "\"") != std::string::npos ? 1 : 0;
    return n;
}

void Hit(Core::Actor* monster, u32 nDamage, u32 nType = Vozurur::HurtMsg::TYPE_HIT)
{
    Core::Actor::postMessage(monster, new Vozurur::HurtMsg(nType, nDamage));
}

class WalkingMonsterTest : public WalkerWorld
{
protected:
    Vozurur::RunMonster* SpawnWalker(float fX, const MonsterShape& shape = MonsterShape())
    {
        return Spawn<Vozurur::RunMonster>(fX, 0.0f, &m_Record, shape);
    }
};

} // namespace

// ---- walking -------------------------------------------------------------------

TEST_F(WalkingMonsterTest, StartsLeftAndTurnsAtEachWallBetweenTwoWalls)
{
    BuildFloor({{-400.0f, 0.0f, -160.0f, 256.0f, 1}, {160.0f, 0.0f, 400.0f, 256.0f, 1}});
    Vozurur::RunMonster* const walker = SpawnWalker(0.0f);
    ASSERT_TRUE(walker->isInState(Utils::String("run")));
    EXPECT_EQ(walker->getDirection(), 0u);
    // The controller's box (-32, 0, 32, 64) shrunk by 3 a side, in physics units.
    EXPECT_FLOAT_EQ(walker->getProbeBox().left, -29.0f / UNIT);
    EXPECT_FLOAT_EQ(walker->getProbeBox().bottom, 3.0f / UNIT);
    EXPECT_FLOAT_EQ(walker->getProbeBox().right, 29.0f / UNIT);
    EXPECT_FLOAT_EQ(walker->getProbeBox().top, 61.0f / UNIT);

    std::vector<std::pair<u32, float>> turns; // new direction, x where it turned
    u32 direction = walker->getDirection();
    for (int frame = 0; frame < 12 * 60; ++frame) {
        Frame();
        const float x = FeetOf(*walker).x;
        if (walker->getDirection() != direction) {
            direction = walker->getDirection();
            turns.emplace_back(direction, x);
        }
        ASSERT_EQ(FacesRight(*walker), direction == 1) << "frame " << frame;
        ASSERT_FLOAT_EQ(VelocityOf(*walker).x, direction == 1 ? 1.0f : -1.0f) << "frame " << frame;
        ASSERT_GT(x, -160.0f + 32.0f - 1.0f) << "frame " << frame;
        ASSERT_LT(x, 160.0f - 32.0f + 1.0f) << "frame " << frame;
    }
    // Each wall turns it as soon as the wall ray (3 beyond the box) reaches it.
    ASSERT_GE(turns.size(), 3u);
    for (size_t i = 0; i < turns.size(); ++i) {
        EXPECT_EQ(turns[i].first, i % 2 == 0 ? 1u : 0u) << "turn " << i;
        EXPECT_NEAR(std::fabs(turns[i].second), 160.0f - 32.0f - WALL_REACH, 1.5f) << "turn " << i;
        EXPECT_EQ(turns[i].second < 0.0f, i % 2 == 0) << "turn " << i;
    }
}

// The leading probes of a walker at x 0, its feet on y 0, before it has moved:
// canWalkLeft with the geometry as listed, canWalkRight with its mirror image.
TEST_F(WalkingMonsterTest, ProbesFindWallsLedgesAndSlopesByDistanceSurfaceAndAngle)
{
    const Block FLOOR{-1280.0f, -64.0f, 1280.0f, 0.0f, 1};
    const float NEAR = 32.0f + 0.04f * UNIT;  // a wall's face 0.04 beyond the box
    const float FAR = 32.0f + 0.06f * UNIT;
    enum Ahead { NOTHING, HERO, WALKER };
    struct Case
    {
        const char* m_Name;
        std::vector<Block> m_Blocks;
        std::vector<Polygon> m_Polygons;
        Ahead m_Ahead;
        bool m_bFree;
    };
    const std::vector<Case> cases = {
        {"open floor", {FLOOR}, {}, NOTHING, true},
        {"wall 0.04 beyond", {FLOOR, {-300.0f, 0.0f, -NEAR, 128.0f, 1}}, {}, NOTHING, false},
        {"wall 0.06 beyond", {FLOOR, {-300.0f, 0.0f, -FAR, 128.0f, 1}}, {}, NOTHING, true},
        {"one-way wall", {FLOOR, {-300.0f, 0.0f, -NEAR, 128.0f, 2}}, {}, NOTHING, false},
        {"hidden-room wall", {FLOOR, {-300.0f, 0.0f, -NEAR, 128.0f, 8}}, {}, NOTHING, false},
        {"wall of surface 0", {FLOOR, {-300.0f, 0.0f, -NEAR, 128.0f, 0}}, {}, NOTHING, true},
        {"door (surface 3)", {FLOOR, {-300.0f, 0.0f, -NEAR, 128.0f, 3}}, {}, NOTHING, true},
        {"gap 0.25 deep",
         {{-20.0f, -64.0f, 1280.0f, 0.0f, 1}, {-1280.0f, -80.0f, -20.0f, -0.25f * UNIT, 1}}, {}, NOTHING, false},
        {"step 0.2 down",
         {{-20.0f, -64.0f, 1280.0f, 0.0f, 1}, {-1280.0f, -80.0f, -20.0f, -0.2f * UNIT, 1}}, {}, NOTHING, true},
        {"floor of surface 0", {{-1280.0f, -64.0f, 1280.0f, 0.0f, 0}}, {}, NOTHING, false},
        {"one-way floor", {{-1280.0f, -64.0f, 1280.0f, 0.0f, 2}}, {}, NOTHING, true},
        {"hidden-room floor", {{-1280.0f, -64.0f, 1280.0f, 0.0f, 8}}, {}, NOTHING, true},
        {"40 degree slope", {FLOOR}, {Rise(-30.0f, 40.0f)}, NOTHING, true},
        {"50 degree face", {FLOOR}, {Rise(-30.0f, 50.0f)}, NOTHING, false},
        {"the hero ahead", {FLOOR}, {}, HERO, true},
        {"another walker ahead", {FLOOR}, {}, WALKER, true},
    };
    for (const Case& c : cases) {
        for (const bool bRight : {false, true}) {
            SCOPED_TRACE(std::string(c.m_Name) + (bRight ? ", right" : ", left"));
            std::vector<Block> blocks;
            std::vector<Polygon> polygons;
            for (const Block& block : c.m_Blocks)
                blocks.push_back(bRight ? Mirrored(block) : block);
            for (const Polygon& polygon : c.m_Polygons)
                polygons.push_back(bRight ? Mirrored(polygon) : polygon);
            BuildLevel(blocks, polygons);
            const float ahead = bRight ? 1.0f : -1.0f;
            if (c.m_Ahead == HERO)
                SpawnHero(ahead * 40.0f, 0.0f);
            else if (c.m_Ahead == WALKER)
                SpawnWalker(ahead * 60.0f);
            Vozurur::RunMonster* const walker = SpawnWalker(0.0f);
            EXPECT_EQ(bRight ? walker->canWalkRight() : walker->canWalkLeft(), c.m_bFree);
        }
    }
}

TEST_F(WalkingMonsterTest, ABlockedLeadingSideTurnsTheWalkerInTheSameFrame)
{
    const struct
    {
        const char* m_Name;
        std::vector<Block> m_Blocks;
        bool m_bTurns;
    } cases[] = {
        {"gap 0.25 deep", {{-20.0f, -64.0f, 1280.0f, 0.0f, 1}, {-1280.0f, -80.0f, -20.0f, -0.25f * UNIT, 1}}, true},
        {"step 0.2 down", {{-20.0f, -64.0f, 1280.0f, 0.0f, 1}, {-1280.0f, -80.0f, -20.0f, -0.2f * UNIT, 1}}, false},
        {"wall 0.04 beyond", {{-1280.0f, -64.0f, 1280.0f, 0.0f, 1}, {-300.0f, 0.0f, -32.0f - 0.04f * UNIT, 128.0f, 1}}, true},
        {"wall 0.06 beyond", {{-1280.0f, -64.0f, 1280.0f, 0.0f, 1}, {-300.0f, 0.0f, -32.0f - 0.06f * UNIT, 128.0f, 1}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Name);
        BuildLevel(c.m_Blocks);
        Vozurur::RunMonster* const walker = SpawnWalker(0.0f);
        Frame();
        EXPECT_EQ(walker->getDirection(), c.m_bTurns ? 1u : 0u);
        EXPECT_EQ(FacesRight(*walker), c.m_bTurns);
        EXPECT_FLOAT_EQ(VelocityOf(*walker).x, c.m_bTurns ? 1.0f : -1.0f) << "the new direction walks this frame";
    }
}

TEST_F(WalkingMonsterTest, ASlopeOf40DegreesIsClimbedAndAFaceOf50DegreesTurnsIt)
{
    const struct
    {
        float m_fDegrees;
        bool m_bClimbs;
    } cases[] = {{40.0f, true}, {50.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_fDegrees);
        BuildFloor({}, {Rise(-64.0f, c.m_fDegrees)});
        Vozurur::RunMonster* const walker = SpawnWalker(64.0f);
        int turns = 0;
        float highest = 0.0f;
        u32 direction = walker->getDirection();
        for (int frame = 0; frame < 4 * 60; ++frame) {
            Frame();
            turns += walker->getDirection() != direction ? 1 : 0;
            direction = walker->getDirection();
            highest = std::max(highest, FeetOf(*walker).y);
        }
        if (c.m_bClimbs) {
            EXPECT_EQ(turns, 0);
            EXPECT_GT(highest, 64.0f) << "up the slope";
            EXPECT_LT(FeetOf(*walker).x, -100.0f);
        } else {
            EXPECT_EQ(turns, 1) << "turned at the face and walked away";
            EXPECT_LT(highest, 4.0f) << "never climbed";
            EXPECT_EQ(walker->getDirection(), 1u);
        }
    }
}

TEST_F(WalkingMonsterTest, WalkersAndTheHeroPassThroughEachOther)
{
    BuildFloor({{-400.0f, 0.0f, -200.0f, 256.0f, 1}});
    Vozurur::RunMonster* const near = SpawnWalker(-150.0f); // turns at the wall, then walks right
    Vozurur::RunMonster* const far = SpawnWalker(100.0f);
    const BodyOnlyHero* const hero = SpawnHero(0.0f, 0.0f);
    int nearTurns = 0, farTurns = 0;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        const u32 nearBefore = near->getDirection(), farBefore = far->getDirection();
        Frame();
        nearTurns += near->getDirection() != nearBefore ? 1 : 0;
        farTurns += far->getDirection() != farBefore ? 1 : 0;
    }
    EXPECT_EQ(nearTurns, 1) << "the wall only";
    EXPECT_EQ(farTurns, 0);
    EXPECT_LT(FeetOf(*far).x, FeetOf(*near).x) << "they crossed";
    EXPECT_LT(FeetOf(*far).x, FeetOf(*hero).x - 64.0f) << "through the hero";
}

// ---- touch damage ----------------------------------------------------------------

TEST_F(WalkingMonsterTest, AHeroTouchingTheWalkerIsSentColumnThreeEveryFrame)
{
    m_Record.m_fSpeed = 0.0f; // it stays where the hero is
    BuildFloor();
    SpawnWalker(0.0f);
    BodyOnlyHero* const touching = SpawnHero(20.0f, 0.0f);
    Frames(10);
    EXPECT_EQ(touching->m_Hits, std::vector<u32>(10, 3u));

    // Dead or not, a hero touching it is sent the damage; one standing apart is not.
    Vozurur::HeroData::getInstance()->m_nCurrentHP = 0;
    Frames(2);
    EXPECT_EQ(touching->m_Hits.size(), 12u);
    BodyOnlyHero* const apart = SpawnHero(200.0f, 0.0f);
    Frames(5);
    EXPECT_TRUE(apart->m_Hits.empty());
}

// ---- hurt and death ------------------------------------------------------------

TEST_F(WalkingMonsterTest, HitsLowerHitPointsAndTheBarUntilTheKillingBlowEndsItOnce)
{
    BuildFloor();
    Vozurur::RunMonster* const walker = SpawnWalker(0.0f);
    Vozurur::AMode::getInstance()->m_nLivingMonsters = 1;
    Core::GameObject* const object = ObjectOf(*walker);
    Core::Node* const group = object->findNode(Utils::String("blood-nd"));
    Core::ProgressTimer* const bar =
        dynamic_cast<Core::ProgressTimer*>(object->findNode(Utils::String("blood"))->getAttachedObject());
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(group->isVisible());
    EXPECT_EQ(walker->getHitPoints(), 10u);

    Hit(walker, 3);
    EXPECT_EQ(walker->getHitPoints(), 10u) << "nothing before the end of the frame";
    EndFrame();
    EXPECT_EQ(walker->getHitPoints(), 7u);
    EXPECT_FLOAT_EQ(bar->getProgress(), 70.0f);
    EXPECT_TRUE(group->isVisible());
    Core::Animation* const hit = object->getCutScene()->getAnimation(Utils::String("hit"));
    EXPECT_TRUE(object->getCutScene()->isAnimationRunning(hit));
    EXPECT_FALSE(hit->isLooping());
    EXPECT_EQ(m_Audio.m_Pool.m_Played, std::vector<std::string>{"sound/monster-hit.ogg"});
    EXPECT_FLOAT_EQ(m_Audio.m_Pool.m_fLastVolume, 1.0f);
    EXPECT_FLOAT_EQ(m_Audio.m_Pool.m_fLastPitch, 1.25f);

    Hit(walker, 5, 1); // not a hit
    EndFrame();
    EXPECT_EQ(walker->getHitPoints(), 7u);
    EXPECT_EQ(m_Audio.m_Pool.m_Played.size(), 1u);
    EXPECT_TRUE(m_Spawns.entries().empty());

    // The killing blow (damage equal to what is left) and the game mode's
    // kill-all in the same frame.
    ExperienceWatch note(m_Spawns);
    m_Spawns.clear();
    const size_t before = ObjectLayer()->getChildNodes().size();
    const Math::Vector3 where = object->getPosition();
    Hit(walker, 7);
    Hit(walker, Vozurur::AMode::KILL_DAMAGE);
    Core::ActorMgr::getInstance()->DispatchMessages();
    EXPECT_EQ(walker->getHitPoints(), 0u);
    EXPECT_TRUE(Core::DeferredRelease::getInstance()->Contains(object));
    EXPECT_EQ(Core::DeferredRelease::getInstance()->GetCount(), 1u);
    EXPECT_EQ(m_Spawns.sequence(), (std::vector<std::string>{SpawnRecorder::DROPS, SpawnRecorder::DEATH_EFFECT, "experience"}));
    EXPECT_EQ(m_Spawns.entries()[0].m_Position, where);
    EXPECT_EQ(m_Spawns.entries()[1].m_Position, where);
    EXPECT_EQ(m_Spawns.entries()[1].m_pRecord, &m_Record);
    EXPECT_EQ(Vozurur::HeroData::getInstance()->m_nExp, 4u);
    EXPECT_EQ(Vozurur::AMode::getInstance()->m_nLivingMonsters, 0);
    EXPECT_EQ(m_Audio.m_Pool.m_Played.size(), 1u) << "dying is silent";
    Core::DeferredRelease::getInstance()->Flush();
    EXPECT_EQ(ObjectLayer()->getChildNodes().size(), before - 1) << "the monster went at the end of the frame";
    Frames(2);
    EXPECT_EQ(m_Spawns.entries().size(), 3u);
}

TEST_F(WalkingMonsterTest, WithoutAnAudioDeviceTheHitIsSilent)
{
    BuildFloor();
    Vozurur::RunMonster* const walker = SpawnWalker(0.0f);
    Core::Root* const root = Core::Root::getInstance();
    Ad::AudioDevice* const audio = root->pAudioDevice;
    root->pAudioDevice = nullptr;
    Hit(walker, 4);
    EndFrame();
    root->pAudioDevice = audio;
    EXPECT_EQ(walker->getHitPoints(), 6u);
    EXPECT_TRUE(m_Audio.m_Pool.m_Played.empty());
}

TEST_F(WalkingMonsterTest, WithoutACharacterControllerItStandsButCanBeKilled)
{
    BuildFloor();
    TestSupport::LogCapture log;
    MonsterShape shape;
    shape.m_bController = false;
    Vozurur::RunMonster* const walker = SpawnWalker(0.0f, shape);
    EXPECT_FALSE(walker->isActive());
    EXPECT_EQ(walker->getCurrentState(), nullptr);
    EXPECT_TRUE(log.contains("has no character controller"));
    BodyOnlyHero* const hero = SpawnHero(0.0f, 0.0f);
    Frames(3);
    EXPECT_TRUE(hero->m_Hits.empty()) << "no character, no touch";

    Hit(walker, 3);
    Frame();
    EXPECT_EQ(walker->getHitPoints(), 7u);
    Hit(walker, 20);
    Frame();
    EXPECT_EQ(m_Spawns.count(SpawnRecorder::DROPS), 1u);
    EXPECT_EQ(m_Spawns.count(SpawnRecorder::DEATH_EFFECT), 1u);
}

// Each part the object file lacks: the walker walks, turns and dies without
// it, and the miss is logged once however often the part is needed.
TEST_F(WalkingMonsterTest, AMissingPartIsSkippedAndLoggedOnce)
{
    typedef Vozurur::MonsterParts Parts;
    const struct
    {
        const char* m_Name;
        bool MonsterShape::*m_pFlag;
        Parts::Part m_nPart;
    } cases[] = {
        {"all", &MonsterShape::m_bTurn, Parts::PART_TURN},
        {"monster", &MonsterShape::m_bModel, Parts::PART_MODEL},
        {"blood-nd", &MonsterShape::m_bHealthGroup, Parts::PART_HEALTH_GROUP},
        {"blood", &MonsterShape::m_bHealthBar, Parts::PART_HEALTH_BAR},
        {"hit", &MonsterShape::m_bHit, Parts::PART_HIT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Name);
        BuildFloor({{-400.0f, 0.0f, -100.0f, 256.0f, 1}, {100.0f, 0.0f, 400.0f, 256.0f, 1}});
        TestSupport::LogCapture log;
        MonsterShape shape;
        shape.*c.m_pFlag = false;
        Vozurur::RunMonster* const walker = SpawnWalker(0.0f, shape);
        int turns = 0;
        for (int frame = 0; frame < 6 * 60; ++frame) {
            const u32 direction = walker->getDirection();
            Frame();
            turns += walker->getDirection() != direction ? 1 : 0;
            if (frame % 60 == 0 && frame < 5 * 60)
                Hit(walker, 1);
        }
        EXPECT_GE(turns, 3) << "it walks and turns all the same";
        EXPECT_EQ(walker->getHitPoints(), 5u);
        EXPECT_EQ(LinesNaming(log, c.m_Name), 1u);
        EXPECT_TRUE(walker->getParts().wasReported(c.m_nPart));
        EXPECT_EQ(Parts::GetName(c.m_nPart), c.m_Name);
        Hit(walker, 10);
        Frame();
        EXPECT_EQ(m_Spawns.count(SpawnRecorder::DROPS), 1u);
        m_Spawns.clear();
    }
}

TEST_F(WalkingMonsterTest, AWalkerWithoutARecordStandsStillAndIgnoresHits)
{
    BuildFloor();
    TestSupport::LogCapture log;
    Vozurur::RunMonster* const walker = Spawn<Vozurur::RunMonster>(0.0f, 0.0f, nullptr);
    EXPECT_FALSE(walker->isActive());
    EXPECT_TRUE(log.contains("has no monster record"));
    Hit(walker, 100);
    Frame();
    EXPECT_TRUE(m_Spawns.entries().empty());
}

} // namespace WalkerTest
