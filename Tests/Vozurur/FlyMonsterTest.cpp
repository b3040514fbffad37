// The flying monsters on the test stage: the shooter's sight, shots and rest;
// the movers' walls, what they fly through and over, the sway; touch damage,
// death in their order, and content they cannot fly with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Scene/core_Entity.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Creatures/voz_FlyMonster.h"
#include "Vozurur/Creatures/voz_FlyMonster1.h"
#include "Vozurur/Creatures/voz_FlyMonster2.h"
#include "Vozurur/Creatures/voz_RunMonster.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_Surface.h"
#include "Vozurur/Stage/voz_Projectile.h"
#include "ShooterWorld.h"

namespace WalkerTest {

namespace {

using GameFixtures::SpawnRecorder;

const float AIR = 320.0f; // world units: 5 physics units up, clear of the floor

MonsterShape FlyingBox()
{
    MonsterShape shape;
    shape.m_FlyingBody = MonsterShape::FLYING_BOX;
    shape.m_bStrikeBoxes = false;
    return shape;
}

class FlyMonsterTest : public ShooterWorld
{
protected:
    void SetUp() override
    {
        ShooterWorld::SetUp();
        m_Record.m_nDamage = 3;
        m_Record.m_fSpeed = 1.0f;          // physics units a second: 64 world units
        m_Record.m_fAttackDistance = 2.0f; // the sway's height
        m_Record.m_fTiming1 = 1.0f;
        m_Record.m_fTiming2 = 3.0f;
        m_Record.m_fTiming3 = 0.5f;
        m_Record.m_fArrowSpeed = 2.0f;
        m_Record.m_ArrowFile = ArrowFileName().c_str();
    }

    template <class T> T* Flier(float fX, float fY, const MonsterShape& shape = FlyingBox())
    {
        return Spawn<T>(fX, fY, &m_Record, shape);
    }
    // The body's position in world units.
    static Math::Vector3 BodyAt(const Vozurur::FlyingMover& mover)
    {
        return mover.getBody()->GetPosition() * UNIT;
    }
    static Math::Vector3 Centre(const Vozurur::MonsterBase& monster)
    {
        const Utils::URect<float> rect = monster.getModel()->getWorldRect();
        return Math::Vector3((rect.left + rect.right) / 2.0f, (rect.top + rect.bottom) / 2.0f, 0.0f);
    }
    // Frames in which the counter rose, over a run.
    std::vector<int> ShotFrames(int nFrames, const Core::Actor& actor, std::vector<std::string>* states = nullptr)
    {
        std::vector<int> frames;
        for (int i = 0; i < nFrames; ++i) {
            const u32 before = Vozurur::g_nProjectileCounter;
            Frame();
            for (u32 n = before; n < Vozurur::g_nProjectileCounter; ++n)
                frames.push_back(i);
            if (states)
                states->push_back(actor.getCurrentState() ? actor.getCurrentState()->m_Name.c_str() : "");
        }
        return frames;
    }
};

} // namespace

// ---- the shooter ---------------------------------------------------------------

TEST_F(FlyMonsterTest, TheShooterAttacksAHeroWithinOneHundredSixtyOfItsModelsCentre)
{
    for (const auto& c : std::vector<std::pair<float, bool>>{{160.0f, true}, {161.0f, false}}) {
        SCOPED_TRACE(c.first);
        BuildFloor();
        Vozurur::FlyMonster1* const shooter = Flier<Vozurur::FlyMonster1>(0.0f, AIR);
        ASSERT_NE(shooter->getModel(), nullptr);
        ASSERT_TRUE(shooter->isInState(Vozurur::FlyMonster1::IdleState()));
        const Math::Vector3 centre = Centre(*shooter);
        SpawnHero(centre.x + c.first, centre.y, true);
        std::vector<std::string> states;
        ShotFrames(65, *shooter, &states);
        EXPECT_EQ(states[50], "idle") << "it looks only at the end of its rest";
        EXPECT_EQ(states.back() == "attack", c.second);
    }
}

TEST_F(FlyMonsterTest, TheShooterShootsItsCountOfAimedArrowsAnIntervalApartThenRests)
{
    BuildFloor();
    Vozurur::FlyMonster1* const shooter = Flier<Vozurur::FlyMonster1>(0.0f, AIR);
    const Math::Vector3 centre = Centre(*shooter);
    BodyOnlyHero* const hero = SpawnHero(centre.x + 100.0f, centre.y - 40.0f, true);
    std::vector<std::string> states;
    const std::vector<int> shots = ShotFrames(200, *shooter, &states);
    const int attack = int(std::find(states.begin(), states.end(), "attack") - states.begin());
    EXPECT_NEAR(attack, 59, 1) << "one second of rest first";
    ASSERT_GE(shots.size(), 3u);
    EXPECT_EQ(shots[0], attack) << "the first on entering";
    EXPECT_NEAR(shots[1] - shots[0], 30, 1);
    EXPECT_NEAR(shots[2] - shots[1], 30, 1);
    const int idle = int(std::find(states.begin() + attack, states.end(), "idle") - states.begin());
    EXPECT_NEAR(idle - attack, 75, 1) << "(3 - 1) x 0.5 + 0.25 seconds";
    if (shots.size() > 3) {
        EXPECT_GE(shots[3] - idle, 59) << "then a second of rest";
    }

    // Each arrow aimed at 16 above the hero, with column 3's damage.
    const Math::Vector3 target = CharacterOf(*hero)->GetPosition();
    const std::vector<Core::GameObject*> arrows = Projectiles();
    ASSERT_FALSE(arrows.empty());
    const Vozurur::Arrow* const arrow = ArrowOf(arrows.front());
    Math::Vector3 direction(target.x - centre.x / UNIT, target.y + 16.0f / UNIT - centre.y / UNIT, 0.0f);
    direction = direction / std::sqrt(direction.x * direction.x + direction.y * direction.y);
    EXPECT_NEAR(arrow->m_vVelocity.x, direction.x * 2.0f, 1e-4f);
    EXPECT_NEAR(arrow->m_vVelocity.y, direction.y * 2.0f, 1e-4f);
    EXPECT_EQ(arrow->m_nDamage, 3u);
}

TEST_F(FlyMonsterTest, TheShooterShotsPerAttackFollowColumnThirteen)
{
    struct Case
    {
        float m_fShots;
        size_t m_nShots;
    };
    // None in the record: the duration is negative, so entering and the wrap in
    // the same frame shoot twice.
    for (const Case& c : {Case{3.0f, 3}, Case{1.0f, 1}, Case{0.0f, 2}}) {
        SCOPED_TRACE(c.m_fShots);
        m_Record.m_fTiming2 = c.m_fShots;
        BuildFloor();
        Vozurur::FlyMonster1* const shooter = Flier<Vozurur::FlyMonster1>(0.0f, AIR);
        SpawnHero(Centre(*shooter).x + 100.0f, AIR, true);
        std::vector<std::string> states;
        const std::vector<int> shots = ShotFrames(130, *shooter, &states);
        const auto attack = std::find(states.begin(), states.end(), "attack");
        ASSERT_NE(attack, states.end());
        const int first = int(attack - states.begin());
        const int idle = int(std::find(attack, states.end(), "idle") - states.begin());
        size_t n = 0;
        for (int frame : shots)
            n += frame >= first && frame < idle ? 1 : 0;
        EXPECT_EQ(n, c.m_nShots) << "shots of the first attack";
    }
}

TEST_F(FlyMonsterTest, TheShooterFacesTheHeroHurtsByOneAndNeverMoves)
{
    BuildFloor();
    m_Record.m_fTiming1 = 100.0f;
    Vozurur::FlyMonster1* const shooter = Flier<Vozurur::FlyMonster1>(0.0f, AIR);
    BodyOnlyHero* const hero = SpawnHero(8.0f, AIR, true);
    const Math::Vector3 start = ObjectOf(*shooter)->getPosition();
    Frames(6);
    EXPECT_TRUE(FacesRight(*shooter));
    ASSERT_GE(hero->m_Hits.size(), 4u);
    for (u32 damage : hero->m_Hits)
        EXPECT_EQ(damage, 1u);
    MoveTo(*hero, -8.0f, AIR);
    Frames(2);
    EXPECT_FALSE(FacesRight(*shooter));
    EXPECT_EQ(ObjectOf(*shooter)->getPosition(), start);
    EXPECT_NEAR(shooter->getBody()->GetPosition().y * UNIT, AIR, 1e-3f) << "it does not fall";
}

// ---- the movers ------------------------------------------------------------------

TEST_F(FlyMonsterTest, AMoverTurnsWhenItsRayMeetsAWallWithinATenthOfItsWidth)
{
    // Walls whose faces are 200 world units either side; the box is 64 wide,
    // so the ray reaches 6.4 beyond the outline.
    BuildFloor({{-264.0f, AIR - 64.0f, -200.0f, AIR + 128.0f, 1}, {200.0f, AIR - 64.0f, 264.0f, AIR + 128.0f, 2}});
    Vozurur::FlyMonster* const mover = Flier<Vozurur::FlyMonster>(0.0f, AIR);
    ASSERT_TRUE(mover->isActive());
    EXPECT_NEAR(mover->getProbeReach() * UNIT, 12.8f, 1e-3f);
    EXPECT_TRUE(ModelPlays(*mover, "move"));
    EXPECT_TRUE(ModelLoops(*mover, "move"));
    float fMin = 0.0f, fMax = 0.0f;
    int turns = 0;
    u32 facing = mover->getFacing();
    EXPECT_EQ(facing, u32(Vozurur::MonsterBase::FACING_LEFT));
    for (int frame = 0; frame < 20 * 60; ++frame) { // a leg takes 5 s
        Frame();
        const float x = BodyAt(*mover).x;
        fMin = std::min(fMin, x);
        fMax = std::max(fMax, x);
        if (mover->getFacing() != facing) {
            facing = mover->getFacing();
            ++turns;
        }
        ASSERT_NEAR(BodyAt(*mover).y, AIR, 1e-3f) << "constant height";
        ASSERT_NEAR(ObjectOf(*mover)->getPosition().x, x, 1e-2f) << "the node follows the body";
    }
    EXPECT_GE(turns, 4);
    const float fStep = UNIT / 60.0f;
    EXPECT_NEAR(fMin, -200.0f + 32.0f + 6.4f, fStep + 1e-2f) << "surface 1";
    EXPECT_NEAR(fMax, 200.0f - 32.0f - 6.4f, fStep + 1e-2f) << "surface 2";
}

TEST_F(FlyMonsterTest, AMoverFliesThroughEverythingButWallsAndOverGaps)
{
    struct Case
    {
        const char* m_Name;
        u32 m_nSurface;
    };
    for (const Case& c : {Case{"unmarked", Vozurur::SURFACE_NONE}, Case{"shop door", 3}, Case{"spikes", 7},
                          Case{"hidden room", Vozurur::SURFACE_HIDDEN_ROOM}}) {
        SCOPED_TRACE(c.m_Name);
        // No floor under the way: a gap it flies over.
        BuildLevel({{-232.0f, AIR - 64.0f, -100.0f, AIR + 128.0f, c.m_nSurface}});
        Vozurur::FlyMonster* const mover = Flier<Vozurur::FlyMonster>(0.0f, AIR);
        Vozurur::RunMonster* const walker = Spawn<Vozurur::RunMonster>(-60.0f, AIR, &m_Record);
        CharacterOf(*walker)->SetGravityScale(0.0f);
        BodyOnlyHero* const hero = SpawnHero(-40.0f, AIR, true, true);
        Frames(6 * 60);
        EXPECT_EQ(mover->getFacing(), u32(Vozurur::MonsterBase::FACING_LEFT)) << "never turned";
        EXPECT_LT(BodyAt(*mover).x, -300.0f);
        EXPECT_FALSE(hero->m_Hits.empty()) << "the hero in the way was hurt in passing";
    }
}

TEST_F(FlyMonsterTest, TheSwayingMoverRisesPastOneAboveSinksBelowOneUnderAndRisesAgain)
{
    BuildFloor();
    Vozurur::FlyMonster2* const mover = Flier<Vozurur::FlyMonster2>(0.0f, AIR);
    EXPECT_FLOAT_EQ(mover->getHomeY(), 5.0f);
    EXPECT_EQ(mover->getSway(), u32(Vozurur::FlyingMover::SWAY_RISING));
    std::vector<char> phases; // 'u' rising, 'd' sinking, as they change
    float fTop = 0.0f, fBottom = 10.0f;
    float fLastX = BodyAt(*mover).x;
    float fLastY = mover->getBody()->GetPosition().y;
    for (int frame = 0; frame < 270; ++frame) {
        Frame();
        const float y = mover->getBody()->GetPosition().y;
        const char phase = y > fLastY ? 'u' : 'd';
        if (phases.empty() || phases.back() != phase)
            phases.push_back(phase);
        fTop = std::max(fTop, y);
        fBottom = std::min(fBottom, y);
        ASSERT_LT(BodyAt(*mover).x, fLastX) << "x keeps moving";
        EXPECT_NEAR(std::fabs(y - fLastY), 1.0f / 60.0f, 1e-4f) << "the same step as sideways";
        fLastX = BodyAt(*mover).x;
        fLastY = y;
    }
    EXPECT_EQ(phases, (std::vector<char>{'u', 'd', 'u'}));
    EXPECT_GT(fTop, 6.0f);
    EXPECT_LT(fTop, 6.0f + 1.0f / 30.0f);
    EXPECT_LT(fBottom, 4.0f);
    EXPECT_GT(fBottom, 4.0f - 1.0f / 30.0f);
}

TEST_F(FlyMonsterTest, TouchingAMoverHurtsTheHeroByColumnThreeEveryFrame)
{
    BuildFloor({{-264.0f, AIR - 64.0f, -40.0f, AIR + 128.0f, 1}, {40.0f, AIR - 64.0f, 264.0f, AIR + 128.0f, 1}});
    Vozurur::FlyMonster* const mover = Flier<Vozurur::FlyMonster>(0.0f, AIR);
    BodyOnlyHero* const hero = SpawnHero(0.0f, AIR + 8.0f, true);
    Frames(10);
    EXPECT_GE(hero->m_Hits.size(), 8u);
    for (u32 damage : hero->m_Hits)
        EXPECT_EQ(damage, 3u);
    EXPECT_TRUE(mover->isActive());
}

// ---- content and hurt -------------------------------------------------------------

TEST_F(FlyMonsterTest, AMoverWithoutABoxOrUnderAUnitScaleOfZeroStaysWhereItIs)
{
    BuildFloor();
    {
        TestSupport::LogCapture log;
        MonsterShape circle = FlyingBox();
        circle.m_FlyingBody = MonsterShape::FLYING_CIRCLE;
        Vozurur::FlyMonster2* const mover = Flier<Vozurur::FlyMonster2>(0.0f, AIR, circle);
        BodyOnlyHero* const hero = SpawnHero(0.0f, AIR, true);
        Frames(30);
        EXPECT_TRUE(log.contains("its 2D collider is no box"));
        EXPECT_NEAR(BodyAt(*mover).x, 0.0f, 1e-3f);
        EXPECT_FALSE(hero->m_Hits.empty()) << "it still hurts by touch";
    }
    {
        TestSupport::LogCapture log;
        Vozurur::FlyMonster* const mover = Flier<Vozurur::FlyMonster>(300.0f, AIR);
        const float fScale = m_Driver.m_fUnitScale;
        m_Driver.m_fUnitScale = 0.0f;
        for (int i = 0; i < 5; ++i) {
            Core::ActorMgr::getInstance()->Update(FRAME);
            EndFrame();
        }
        m_Driver.m_fUnitScale = fScale;
        EXPECT_NEAR(BodyAt(*mover).x, 300.0f, 1e-3f);
        size_t n = 0;
        for (const std::string& line : log.lines())
            n += line.find("a unit scale of 0") != std::string::npos ? 1 : 0;
        EXPECT_EQ(n, 1u) << "logged once";
    }
}

TEST_F(FlyMonsterTest, WithoutACollidersBodyAFlierDoesNothingButCanBeKilled)
{
    BuildFloor();
    MonsterShape none = FlyingBox();
    none.m_FlyingBody = MonsterShape::FLYING_NONE;
    none.m_bController = false;
    TestSupport::LogCapture log;
    Vozurur::FlyMonster* const mover = Flier<Vozurur::FlyMonster>(0.0f, AIR, none);
    Vozurur::FlyMonster1* const shooter = Flier<Vozurur::FlyMonster1>(100.0f, AIR, none);
    EXPECT_FALSE(mover->isActive());
    EXPECT_FALSE(shooter->isActive());
    EXPECT_EQ(shooter->getCurrentState(), nullptr);
    EXPECT_TRUE(log.contains("has no 2D collider with a body"));
    Hit(mover, Vozurur::AMode::KILL_DAMAGE);
    Hit(shooter, Vozurur::AMode::KILL_DAMAGE);
    EndFrame();
    EXPECT_EQ(m_Spawns.count(SpawnRecorder::DROPS), 2u);
}

TEST_F(FlyMonsterTest, EachFlierIsHurtThenDiesOnceExperienceFirst)
{
    struct Case
    {
        const char* m_Name;
        std::function<Vozurur::MonsterBase*()> m_Make;
    };
    const Case cases[] = {
        {"shooter", [this] { return Flier<Vozurur::FlyMonster1>(0.0f, AIR); }},
        {"mover", [this] { return Flier<Vozurur::FlyMonster>(0.0f, AIR); }},
        {"swaying mover", [this] { return Flier<Vozurur::FlyMonster2>(0.0f, AIR); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        BuildFloor();
        m_Spawns.clear();
        m_Audio.m_Pool.m_Played.clear();
        Vozurur::HeroData::getInstance()->m_nExp = 0;
        Vozurur::AMode::getInstance()->m_nLivingMonsters = 1;
        Vozurur::MonsterBase* const monster = c.m_Make();
        Core::GameObject* const object = ObjectOf(*monster);
        Hit(monster, 4);
        EndFrame();
        EXPECT_EQ(monster->getHitPoints(), 6u);
        EXPECT_TRUE(object->findNode(Utils::String("blood-nd"))->isVisible());
        EXPECT_EQ(Played(), std::vector<std::string>{"sound/monster-hit.ogg"});

        ExperienceWatch note(m_Spawns);
        m_Spawns.clear(); // the listener was told the experience on joining
        Hit(monster, 6);
        Hit(monster, 6);
        Core::ActorMgr::getInstance()->DispatchMessages();
        EXPECT_TRUE(Core::DeferredRelease::getInstance()->Contains(object));
        EXPECT_EQ(m_Spawns.sequence(),
                  (std::vector<std::string>{"experience", SpawnRecorder::DROPS, SpawnRecorder::DEATH_EFFECT}));
        EXPECT_EQ(Vozurur::HeroData::getInstance()->m_nExp, 4u);
        EXPECT_EQ(Vozurur::AMode::getInstance()->m_nLivingMonsters, 0);
        EndFrame();
    }
}

} // namespace WalkerTest
