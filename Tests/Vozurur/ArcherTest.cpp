// The archer on the test stage: the hero's range, the volleys and the rest,
// the three ways of shooting, facing, touch damage, and hurt and death.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Visual2D/core_ProgressTimer.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Creatures/voz_Archer.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Stage/voz_Projectile.h"
#include "ShooterWorld.h"

namespace WalkerTest {

namespace {

using GameFixtures::SpawnRecorder;

const float LEDGE_TOP = 100.0f; // the archer stands on a block this high

class ArcherTest : public ShooterWorld
{
protected:
    // A stage with a block under the archer; the record of the kind (3
    // volleys of 1 s with the arrows at 0.25 s, 2 s of rest), its archer on
    // the block and a floating hero far off. Settled for a few frames.
    Vozurur::Archer* Stage(u32 nKind)
    {
        BuildFloor({{-64.0f, 0.0f, 64.0f, LEDGE_TOP, 1}});
        m_Record.m_nSpawnType = 1;
        m_Record.m_nKind = nKind;
        m_Record.m_fTiming1 = 2.0f;
        m_Record.m_fTiming2 = 3.0f;
        m_Record.m_fTiming3 = 1.0f;
        m_Record.m_fTiming4 = 0.25f;
        m_Record.m_fArrowSpeed = 2.0f;
        m_Record.m_ArrowFile = ArrowFileName().c_str();
        Vozurur::Archer* const archer = Spawn<Vozurur::Archer>(0.0f, LEDGE_TOP, &m_Record);
        m_pHero = SpawnHero(1000.0f, LEDGE_TOP, true);
        Frames(5);
        return archer;
    }
    // The hero put (dx, dy) world units from the archer's feet.
    void HeroAt(const Vozurur::Archer& archer, float fDx, float fDy)
    {
        const Math::Vector3 feet = FeetOf(archer);
        MoveTo(*m_pHero, feet.x + fDx, feet.y + fDy);
    }
    // Runs frames; for each frame the state after it and the projectiles made in it.
    struct Tick
    {
        std::string m_State;
        u32 m_nShots;
    };
    std::vector<Tick> Run(const Core::Actor& actor, int nFrames)
    {
        std::vector<Tick> ticks;
        for (int i = 0; i < nFrames; ++i) {
            const u32 before = Vozurur::g_nProjectileCounter;
            Frame();
            const Core::Actor::AState* const state = actor.getCurrentState();
            ticks.push_back({state ? state->m_Name.c_str() : "", Vozurur::g_nProjectileCounter - before});
        }
        return ticks;
    }
    static std::vector<int> ShotFrames(const std::vector<Tick>& ticks)
    {
        std::vector<int> frames;
        for (size_t i = 0; i < ticks.size(); ++i)
            for (u32 n = 0; n < ticks[i].m_nShots; ++n)
                frames.push_back(int(i));
        return frames;
    }
    static int FirstFrameIn(const std::vector<Tick>& ticks, const char* state, int from = 0)
    {
        for (size_t i = size_t(from); i < ticks.size(); ++i)
            if (ticks[i].m_State == state)
                return int(i);
        return -1;
    }
    static Math::Vector3 Centre(const Vozurur::Archer& archer)
    {
        const Utils::URect<float> rect = archer.getModel()->getWorldRect();
        return Math::Vector3((rect.left + rect.right) / 2.0f, (rect.top + rect.bottom) / 2.0f, 0.0f);
    }

    BodyOnlyHero* m_pHero = nullptr;
};

} // namespace

TEST_F(ArcherTest, TheHeroIsInRangeAcrossUpToTwoHundredFortyBelowTheModelsHeightAndNotFiveBelow)
{
    struct Case
    {
        const char* m_Name;
        float m_fDx;
        float m_fDy; // NAN: the model's height, less the amount in m_fLess
        float m_fLess;
        bool m_bInRange;
    };
    // Heights are taken a quarter unit either side of a bound: the archer's
    // feet settle into its block by a fraction of a unit.
    const Case cases[] = {
        {"240 to the right", 240.0f, 0.0f, 0.0f, true},   {"241 to the right", 241.0f, 0.0f, 0.0f, false},
        {"240 to the left", -240.0f, 0.0f, 0.0f, true},   {"241 to the left", -241.0f, 0.0f, 0.0f, false},
        {"less than 5 below", 120.0f, -4.75f, 0.0f, true}, {"5 below", 120.0f, -5.25f, 0.0f, false},
        {"less than the height above", 120.0f, NAN, 0.25f, true},
        {"the height above", 120.0f, NAN, -0.25f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        Vozurur::Archer* const archer = Stage(302);
        ASSERT_TRUE(archer->isInState(Vozurur::Archer::StayState()));
        ASSERT_NE(archer->getModel(), nullptr);
        const float fHeight = archer->getModel()->getWorldRect().height();
        ASSERT_GT(fHeight, 10.0f);
        HeroAt(*archer, c.m_fDx, std::isnan(c.m_fDy) ? fHeight - c.m_fLess : c.m_fDy);
        Frame();
        EXPECT_EQ(archer->isInState(Vozurur::Archer::AttackState()), c.m_bInRange);
    }
}

TEST_F(ArcherTest, ADeadOrMissingHeroIsNeverAttacked)
{
    Vozurur::Archer* const archer = Stage(301);
    HeroAt(*archer, 100.0f, 0.0f);
    Vozurur::HeroData::getInstance()->m_nCurrentHP = 0;
    Frames(30);
    EXPECT_TRUE(archer->isInState(Vozurur::Archer::StayState()));

    Vozurur::HeroData::getInstance()->m_nCurrentHP = 10;
    Vozurur::AMode::getInstance()->m_pPlayer = nullptr;
    Frames(30);
    EXPECT_TRUE(archer->isInState(Vozurur::Archer::StayState()));
    EXPECT_EQ(Vozurur::g_nProjectileCounter, 0u);
}

TEST_F(ArcherTest, ThreeVolleysOneSecondApartThenTheRestThenItWatchesAgain)
{
    Vozurur::Archer* const archer = Stage(301);
    HeroAt(*archer, 200.0f, 0.0f);
    const std::vector<Tick> ticks = Run(*archer, 6 * 60);
    const int attack = FirstFrameIn(ticks, "attack");
    ASSERT_EQ(attack, 0) << "the hero is seen at once";
    const int idle = FirstFrameIn(ticks, "idle");
    ASSERT_GT(idle, 0);
    EXPECT_NEAR(idle - attack, 180, 1) << "three volleys of one second";
    const int stay = FirstFrameIn(ticks, "stay", idle);
    EXPECT_NEAR(stay - idle, 120, 1) << "two seconds of rest";
    const int again = FirstFrameIn(ticks, "attack", stay);
    EXPECT_EQ(again, stay + 1) << "the hero is still there";

    const std::vector<int> shots = ShotFrames(ticks);
    ASSERT_GE(shots.size(), 4u);
    EXPECT_NEAR(shots[0] - attack, 15, 1) << "a quarter second into the volley";
    EXPECT_NEAR(shots[1] - shots[0], 60, 1);
    EXPECT_NEAR(shots[2] - shots[1], 60, 1);
    EXPECT_NEAR(shots[3] - again, 15, 1) << "nothing while resting";
    EXPECT_EQ(archer->getAttackCount(), 1);
}

TEST_F(ArcherTest, NoneOrOneVolleyInTheRecordMakesOneVolley)
{
    for (float fVolleys : {0.0f, 1.0f, 1.9f}) {
        SCOPED_TRACE(fVolleys);
        Vozurur::g_nProjectileCounter = 0;
        Vozurur::Archer* const archer = Stage(301);
        m_Record.m_fTiming2 = fVolleys;
        HeroAt(*archer, 200.0f, 0.0f);
        const std::vector<Tick> ticks = Run(*archer, 90);
        const int idle = FirstFrameIn(ticks, "idle");
        EXPECT_NEAR(idle - FirstFrameIn(ticks, "attack"), 60, 1);
        EXPECT_EQ(ShotFrames(ticks).size(), 1u);
    }
}

TEST_F(ArcherTest, TheBurstMakesFiveNumberedArrowsFromTheModelsCentre)
{
    Vozurur::Archer* const archer = Stage(304);
    m_Record.m_nDamage = 6;
    Vozurur::g_nProjectileCounter = 6;
    HeroAt(*archer, 200.0f, 0.0f);
    Frames(16);
    ASSERT_EQ(ProjectileNames(), (std::vector<std::string>{"~-7", "~-8", "~-9", "~-10", "~-11"}));
    const float v = m_Record.m_fArrowSpeed;
    const Math::Vector3 expected[] = {{v, 0.0f, 0.0f}, {-v, 0.0f, 0.0f}, {0.0f, v, 0.0f}, {-v, v, 0.0f}, {v, v, 0.0f}};
    const Math::Vector3 centre = Centre(*archer);
    const std::vector<Core::GameObject*> arrows = Projectiles();
    for (size_t i = 0; i < arrows.size(); ++i) {
        SCOPED_TRACE(arrows[i]->getName().c_str());
        const Vozurur::Arrow* const arrow = ArrowOf(arrows[i]);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->m_vVelocity, expected[i]) << "the diagonals are not normalised";
        EXPECT_EQ(arrow->m_nDamage, 6u);
        const Math::Vector3 travelled = expected[i] * (2.0f * UNIT / 60.0f); // at most two frames of flight
        EXPECT_NEAR(arrows[i]->getPosition().x, centre.x, std::fabs(travelled.x) + 1e-3f);
        EXPECT_NEAR(arrows[i]->getPosition().y, centre.y, std::fabs(travelled.y) + 1e-3f);
    }
}

TEST_F(ArcherTest, TheStraightShotLeavesBeforeAndAboveTheNodeTowardsTheFacing)
{
    for (bool bRight : {true, false}) {
        SCOPED_TRACE(bRight ? "hero to the right" : "hero to the left");
        Vozurur::g_nProjectileCounter = 0;
        Vozurur::Archer* const archer = Stage(301);
        HeroAt(*archer, bRight ? 200.0f : -200.0f, 0.0f);
        Frames(16);
        EXPECT_EQ(FacesRight(*archer), bRight);
        ASSERT_EQ(Projectiles().size(), 1u);
        Core::GameObject* const object = Projectiles().front();
        const Vozurur::Arrow* const arrow = ArrowOf(object);
        const float v = m_Record.m_fArrowSpeed;
        EXPECT_EQ(arrow->m_vVelocity, Math::Vector3(bRight ? v : -v, 0.0f, 0.0f));
        const Math::Vector3 node = ObjectOf(*archer)->getPosition();
        const float fFlight = 2.0f * v * UNIT / 60.0f;
        EXPECT_NEAR(object->getPosition().x, node.x + (bRight ? 10.0f : -10.0f), fFlight);
        EXPECT_NEAR(object->getPosition().y, node.y + 10.0f, 0.05f);
        const Core::Node* const turn = object->findNode(Utils::String("all"));
        ASSERT_NE(turn, nullptr);
        EXPECT_EQ(std::fabs(turn->getOrientation().y) > 0.999f, bRight) << "the arrow's \"all\" turned when right";
    }
}

TEST_F(ArcherTest, TheAimedShotGoesTowardsSixteenUnitsAboveTheHero)
{
    Vozurur::Archer* const archer = Stage(303);
    HeroAt(*archer, 150.0f, 20.0f);
    Frames(16);
    ASSERT_EQ(Projectiles().size(), 1u);
    const Vozurur::Arrow* const arrow = ArrowOf(Projectiles().front());
    const Math::Vector3 centre = Centre(*archer);
    const Math::Vector3 hero = CharacterOf(*m_pHero)->GetPosition();
    const float s = 1.0f / UNIT;
    Math::Vector3 direction(hero.x - s * centre.x, hero.y + 16.0f * s - s * centre.y, 0.0f);
    direction = direction / std::sqrt(direction.x * direction.x + direction.y * direction.y);
    EXPECT_NEAR(arrow->m_vVelocity.x, direction.x * m_Record.m_fArrowSpeed, 1e-4f);
    EXPECT_NEAR(arrow->m_vVelocity.y, direction.y * m_Record.m_fArrowSpeed, 1e-4f);
    EXPECT_EQ(arrow->m_vVelocity.z, 0.0f);

    // The hero gone before the next volley's shot: nothing is aimed at.
    Vozurur::AMode::getInstance()->m_pPlayer = nullptr;
    Frames(120);
    EXPECT_EQ(Vozurur::g_nProjectileCounter, 1u);
}

TEST_F(ArcherTest, OtherKindsGoThroughTheCycleButNeverShoot)
{
    Vozurur::Archer* const archer = Stage(302);
    HeroAt(*archer, 200.0f, 0.0f);
    const std::vector<Tick> ticks = Run(*archer, 200);
    EXPECT_EQ(FirstFrameIn(ticks, "attack"), 0);
    EXPECT_GT(FirstFrameIn(ticks, "idle"), 0);
    EXPECT_TRUE(ShotFrames(ticks).empty());
    EXPECT_TRUE(ModelLoops(*archer, "stay")) << "resting";
}

TEST_F(ArcherTest, ItTurnsOnceEachTimeTheHeroCrossesIt)
{
    Vozurur::Archer* const archer = Stage(302);
    int turns = 0;
    bool bRight = FacesRight(*archer);
    const auto walk = [&](float fFrom, float fTo) {
        for (int i = 0; i <= 40; ++i) {
            HeroAt(*archer, fFrom + (fTo - fFrom) * float(i) / 40.0f, 300.0f);
            Frame();
            if (FacesRight(*archer) != bRight) {
                bRight = !bRight;
                ++turns;
            }
        }
    };
    walk(-100.0f, 100.0f);
    EXPECT_EQ(turns, 1);
    EXPECT_TRUE(bRight);
    EXPECT_EQ(archer->getFacing(), u32(Vozurur::MonsterBase::FACING_RIGHT));
    walk(100.0f, -100.0f);
    EXPECT_EQ(turns, 2);
    EXPECT_FALSE(bRight);
}

TEST_F(ArcherTest, TouchingItHurtsTheHeroByOneEveryFrame)
{
    Vozurur::Archer* const archer = Stage(302);
    HeroAt(*archer, 8.0f, 0.0f);
    Frames(6);
    ASSERT_GE(m_pHero->m_Hits.size(), 4u);
    for (u32 damage : m_pHero->m_Hits)
        EXPECT_EQ(damage, 1u);
}

TEST_F(ArcherTest, AHitOfFourLeavesSixAndTheBarAtSixtyThenSixKillsOnce)
{
    Vozurur::Archer* const archer = Stage(302);
    Vozurur::AMode::getInstance()->m_nLivingMonsters = 1;
    Core::GameObject* const object = ObjectOf(*archer);
    Core::ProgressTimer* const bar =
        dynamic_cast<Core::ProgressTimer*>(object->findNode(Utils::String("blood"))->getAttachedObject());
    ASSERT_NE(bar, nullptr);

    Hit(archer, 4);
    EndFrame();
    EXPECT_EQ(archer->getHitPoints(), 6u);
    EXPECT_FLOAT_EQ(bar->getProgress(), 60.0f);
    EXPECT_TRUE(object->findNode(Utils::String("blood-nd"))->isVisible());
    EXPECT_EQ(Played(), std::vector<std::string>{"sound/monster-hit.ogg"});

    ExperienceNote note(m_Spawns);
    const Math::Vector3 where = object->getPosition();
    Hit(archer, 6);
    Hit(archer, Vozurur::AMode::KILL_DAMAGE); // a second blow in the same frame
    Core::ActorMgr::getInstance()->DispatchMessages();
    EXPECT_EQ(archer->getHitPoints(), 0u);
    EXPECT_TRUE(Core::DeferredRelease::getInstance()->Contains(object));
    EXPECT_EQ(m_Spawns.sequence(), (std::vector<std::string>{SpawnRecorder::DROPS, SpawnRecorder::DEATH_EFFECT, "experience"}));
    EXPECT_EQ(m_Spawns.entries()[0].m_Position, where);
    EXPECT_EQ(Vozurur::HeroData::getInstance()->m_nExp, 4u);
    EXPECT_EQ(Vozurur::AMode::getInstance()->m_nLivingMonsters, 0);
    Core::DeferredRelease::getInstance()->Flush();
    Frames(2);
    EXPECT_EQ(m_Spawns.entries().size(), 3u);
}

TEST_F(ArcherTest, WithoutACharacterControllerItDoesNothingButCanBeKilled)
{
    BuildFloor();
    TestSupport::LogCapture log;
    MonsterShape shape;
    shape.m_bController = false;
    m_Record.m_nKind = 301;
    Vozurur::Archer* const archer = Spawn<Vozurur::Archer>(0.0f, 0.0f, &m_Record, shape);
    EXPECT_TRUE(log.contains("has no character controller"));
    EXPECT_FALSE(archer->isActive());
    EXPECT_EQ(archer->getCurrentState(), nullptr);
    Hit(archer, Vozurur::AMode::KILL_DAMAGE);
    EndFrame();
    EXPECT_EQ(m_Spawns.count(SpawnRecorder::DROPS), 1u);
}

} // namespace WalkerTest
