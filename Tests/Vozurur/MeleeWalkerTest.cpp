// The four melee walkers on a test stage: when they see the hero, the attack
// cycle and its timing, the lunge, touch and strike damage per class, and
// hurt or missing strike boxes in the middle of it all.
#include <gtest/gtest.h>

#include <functional>

#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Scene/core_Node.h"
#include "TestSupport/LogCapture.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Creatures/voz_RunMonster1.h"
#include "Vozurur/Creatures/voz_RunMonster2.h"
#include "Vozurur/Creatures/voz_RunMonster3.h"
#include "Vozurur/Creatures/voz_RunMonster4.h"
#include "Vozurur/Game/voz_AMode.h"
#include "WalkerWorld.h"

namespace WalkerTest {

namespace {

const Utils::String RUN("run"), BEFORE_ATTACK("beforeattack"), ATTACK("attack"), STAY("stay");

std::string StateOf(const Core::Actor& actor)
{
    const Core::Actor::AState* const state = actor.getCurrentState();
    return state ? std::string(state->m_Name.c_str()) : std::string();
}

void Hit(Core::Actor* monster, u32 nDamage)
{
    Core::Actor::postMessage(monster, new Vozurur::HurtMsg(Vozurur::HurtMsg::TYPE_HIT, nDamage));
}

// The frames each state lasted, in the order they came, over a run of frames.
struct Spell
{
    std::string m_State;
    int m_nFrames;
};

class MeleeWalkerTest : public WalkerWorld
{
protected:
    // A melee walker of the class at (x, y) (a standing walker with no lunge unless the record says so).
    template <class T> T* SpawnMelee(float fX, float fY = 0.0f, const MonsterShape& shape = MonsterShape())
    {
        return Spawn<T>(fX, fY, &m_Record, shape);
    }

    // Runs frames, calling the probe after each, and answers the states in order with their lengths.
    std::vector<Spell> Watch(const Core::Actor& walker, int nFrames, const std::function<void(int)>& probe = nullptr)
    {
        std::vector<Spell> spells;
        for (int frame = 0; frame < nFrames; ++frame) {
            Frame();
            const std::string state = StateOf(walker);
            if (spells.empty() || spells.back().m_State != state)
                spells.push_back({state, 0});
            ++spells.back().m_nFrames;
            if (probe)
                probe(frame);
        }
        return spells;
    }

    void StandStill()
    {
        m_Record.m_fSpeed = 0.0f;
        m_Record.m_fArrowSpeed = 0.0f;
    }
};

} // namespace

// ---- seeing the hero --------------------------------------------------------------

// A RunMonster1 facing left on a platform whose top is at y 20, a floating
// hero at (x, 20 + dy): the state and facing after one frame.
TEST_F(MeleeWalkerTest, TheHeroCheckWantsALivingHeroInFrontWithinReach)
{
    enum Hero { PRESENT, DEAD, NONE };
    const struct
    {
        const char* m_Name;
        float m_fX, m_fDy;
        bool m_bNormal;
        Hero m_nHero;
        bool m_bAttacks, m_bTurns;
    } cases[] = {
        {"in front", -60.0f, 0.0f, true, PRESENT, true, false},
        {"in front, nightmare", -60.0f, 0.0f, false, PRESENT, true, false},
        {"behind", 60.0f, 0.0f, true, PRESENT, false, false},
        {"behind, nightmare", 60.0f, 0.0f, false, PRESENT, true, true},
        {"level in x", 0.0f, 0.0f, false, PRESENT, false, false},
        {"at the edge of sight", -64.0f, 0.0f, true, PRESENT, true, false},
        {"past it", -65.0f, 0.0f, true, PRESENT, false, false},
        {"above, within half the model", -60.0f, 30.0f, true, PRESENT, true, false},
        {"above, past half the model", -60.0f, 33.0f, true, PRESENT, false, false},
        {"4 below", -60.0f, -4.0f, true, PRESENT, true, false},
        {"6 below", -60.0f, -6.0f, true, PRESENT, false, false},
        {"dead", -60.0f, 0.0f, true, DEAD, false, false},
        {"no hero", -60.0f, 0.0f, true, NONE, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Name);
        m_Settings->SetBool("normal", c.m_bNormal);
        BuildFloor({{-40.0f, 0.0f, 40.0f, 20.0f, 1}});
        Vozurur::HeroData::getInstance()->m_nCurrentHP = c.m_nHero == DEAD ? 0 : 10;
        if (c.m_nHero != NONE)
            SpawnHero(c.m_fX, 20.0f + c.m_fDy, true);
        Vozurur::RunMonster1* const walker = SpawnMelee<Vozurur::RunMonster1>(0.0f, 20.0f);
        Frame();
        EXPECT_EQ(StateOf(*walker), c.m_bAttacks ? "beforeattack" : "run");
        EXPECT_EQ(walker->getDirection(), c.m_bTurns ? 1u : 0u);
        EXPECT_EQ(FacesRight(*walker), c.m_bTurns);
    }
}

// ---- the cycle ---------------------------------------------------------------------

TEST_F(MeleeWalkerTest, ACycleWindsUpLungesAndRestsForColumns11To14)
{
    BuildFloor();
    SpawnHero(-60.0f, 0.0f, true);
    Vozurur::RunMonster1* const walker = SpawnMelee<Vozurur::RunMonster1>(0.0f);
    const float start = FeetOf(*walker).x;
    std::vector<Math::Vector3> attackVelocities;
    float restingAt = 0.0f;
    const std::vector<Spell> spells = Watch(*walker, 100, [&](int) {
        const std::string state = StateOf(*walker);
        if (state == "stay")
            restingAt = FeetOf(*walker).x;
        const Math::Vector3 velocity = VelocityOf(*walker);
        if (state == "beforeattack" || state == "stay") {
            ASSERT_EQ(velocity, Math::Vector3::ZERO) << state << " stands dead";
        }
        if (state == "attack")
            attackVelocities.push_back(velocity);
        if (state == "beforeattack") {
            EXPECT_TRUE(ModelPlays(*walker, "atc") || walker->getCurrentState()->m_fElapsed > 0.3f);
            EXPECT_FALSE(ModelLoops(*walker, "atc"));
        }
        if (state == "stay") {
            EXPECT_TRUE(ModelPlays(*walker, "stay"));
            EXPECT_TRUE(ModelLoops(*walker, "stay"));
        }
    });
    ASSERT_GE(spells.size(), 4u);
    EXPECT_EQ(spells[0].m_State, "beforeattack") << "the first frame sees the hero";
    EXPECT_EQ(spells[1].m_State, "attack");
    EXPECT_EQ(spells[2].m_State, "stay");
    EXPECT_EQ(spells[3].m_State, "run");
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(spells[size_t(i)].m_nFrames, 30, 1) << spells[size_t(i)].m_State << ": 0.5 s";
    EXPECT_NEAR(spells[0].m_nFrames + spells[1].m_nFrames + spells[2].m_nFrames, 90, 1);
    // The frame that enters "attack" ends the wind-up; the lunge starts with the next.
    ASSERT_FALSE(attackVelocities.empty());
    EXPECT_EQ(attackVelocities[0], Math::Vector3::ZERO);
    for (size_t i = 1; i < attackVelocities.size(); ++i)
        EXPECT_EQ(attackVelocities[i], Math::Vector3(-2.0f, 0.0f, 0.0f)) << "column 12 towards the hero, no vertical speed";
    // About 2 physics units a second for the half second of the attack.
    EXPECT_NEAR(restingAt - start, -60.0f, 4.0f);
    EXPECT_EQ(walker->getDirection(), 0u);
}

TEST_F(MeleeWalkerTest, AHeroStillInReachStartsTheNextCycleAtOnce)
{
    StandStill();
    BuildFloor();
    SpawnHero(-60.0f, 0.0f, true);
    Vozurur::RunMonster1* const walker = SpawnMelee<Vozurur::RunMonster1>(0.0f);
    const std::vector<Spell> spells = Watch(*walker, 190);
    ASSERT_GE(spells.size(), 5u);
    EXPECT_EQ(spells[3].m_State, "run");
    EXPECT_EQ(spells[3].m_nFrames, 1) << "one walking frame, then it sees the hero again";
    EXPECT_EQ(spells[4].m_State, "beforeattack");
}

TEST_F(MeleeWalkerTest, TheLungeStopsAtAWallOrALedgeWithoutTurning)
{
    const struct
    {
        const char* m_Name;
        std::vector<Block> m_Blocks;
        float m_fStopsNear;
    } cases[] = {
        // A low wall whose face is 20 beyond the box: the wall ray reaches it after 17.
        {"wall", {{-1280.0f, -64.0f, 1280.0f, 0.0f, 1}, {-300.0f, 0.0f, -52.0f, 16.0f, 1}}, -17.0f},
        // A floor that ends at -60: the floor ray (29 inside the box) leaves it after 31.
        {"ledge", {{-60.0f, -64.0f, 1280.0f, 0.0f, 1}, {-1280.0f, -200.0f, -60.0f, -100.0f, 1}}, -31.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Name);
        BuildLevel(c.m_Blocks);
        SpawnHero(-45.0f, 20.0f, true);
        m_Record.m_fSpeed = 0.0f;
        Vozurur::RunMonster1* const walker = SpawnMelee<Vozurur::RunMonster1>(0.0f);
        int stoppedFrames = 0;
        Watch(*walker, 65, [&](int) {
            ASSERT_EQ(walker->getDirection(), 0u);
            ASSERT_FALSE(FacesRight(*walker));
            if (StateOf(*walker) == "attack" && VelocityOf(*walker) == Math::Vector3::ZERO)
                ++stoppedFrames;
        });
        EXPECT_GT(stoppedFrames, 10) << "the attack went on standing";
        EXPECT_NEAR(FeetOf(*walker).x, c.m_fStopsNear, 2.5f);
    }
}

TEST_F(MeleeWalkerTest, AHitDuringTheAttackLetsItFinishAndAKillEndsItAtTheFrameEnd)
{
    StandStill();
    BuildFloor();
    SpawnHero(-60.0f, 0.0f, true);
    Vozurur::RunMonster1* const walker = SpawnMelee<Vozurur::RunMonster1>(0.0f);
    bool hit = false;
    const std::vector<Spell> spells = Watch(*walker, 100, [&](int) {
        if (!hit && StateOf(*walker) == "attack" && walker->getCurrentState()->m_fElapsed > 0.2f) {
            Hit(walker, 3);
            hit = true;
        }
    });
    EXPECT_EQ(walker->getHitPoints(), 7u);
    ASSERT_GE(spells.size(), 3u);
    EXPECT_EQ(spells[1].m_State, "attack");
    EXPECT_NEAR(spells[1].m_nFrames, 30, 1) << "the hit did not cut the attack short";
    EXPECT_EQ(spells[2].m_State, "stay");

    // Killed in the middle of the next attack: gone when the frame ends.
    Watch(*walker, 40);
    ASSERT_EQ(StateOf(*walker), "attack");
    const size_t before = ObjectLayer()->getChildNodes().size();
    Hit(walker, 7);
    Frame();
    EXPECT_EQ(ObjectLayer()->getChildNodes().size(), before - 1);
    EXPECT_EQ(m_Spawns.count(GameFixtures::SpawnRecorder::DROPS), 1u);
}

// ---- damage --------------------------------------------------------------------

TEST_F(MeleeWalkerTest, TouchingSendsOneOutsideTheAttackAndTheStrikeDamageInIt)
{
    StandStill();
    BuildFloor();
    BodyOnlyHero* const hero = SpawnHero(-10.0f, 0.0f, true); // in the walker's body, not in a strike box
    Vozurur::RunMonster1* const walker = SpawnMelee<Vozurur::RunMonster1>(0.0f);
    int attackFrames = 0;
    Watch(*walker, 160, [&](int frame) {
        ASSERT_EQ(hero->m_Hits.size(), size_t(frame + 1)) << "one message a frame";
        const bool attacking = StateOf(*walker) == "attack";
        attackFrames += attacking ? 1 : 0;
        EXPECT_EQ(hero->m_Hits.back(), attacking ? 3u : 1u) << "frame " << frame << ", " << StateOf(*walker);
    });
    EXPECT_NEAR(attackFrames, 60, 2) << "two attacks";
}

// A hero in the strike box in front of a standing walker facing left (the
// game mode's hero, seen), another in the box behind it: what each is sent
// over 100 frames, per class.
TEST_F(MeleeWalkerTest, EachClassStrikesWithItsOwnBoxes)
{
    struct Case
    {
        const char* m_Name;
        std::function<Core::Actor*()> m_Spawn;
        bool m_bFrontEveryAttackFrame, m_bBehindEveryAttackFrame;
        size_t m_nFrontStrikes; // when not every frame
    };
    const std::vector<Case> cases = {
        {"RunMonster1", [this] { return SpawnMelee<Vozurur::RunMonster1>(0.0f); }, true, false, 0},
        {"RunMonster2", [this] { return SpawnMelee<Vozurur::RunMonster2>(0.0f); }, true, false, 0},
        {"RunMonster3", [this] { return SpawnMelee<Vozurur::RunMonster3>(0.0f); }, true, true, 0},
        {"RunMonster4", [this] { return SpawnMelee<Vozurur::RunMonster4>(0.0f); }, false, false, 1},
    };
    StandStill();
    m_Record.m_fTiming4 = 0.3f; // RunMonster4 strikes 0.3 s into the attack
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        BuildFloor();
        BodyOnlyHero* const front = SpawnHero(-52.0f, 0.0f, true);
        BodyOnlyHero* const behind = SpawnHero(52.0f, 0.0f, true, false);
        Core::Actor* const walker = c.m_Spawn();
        int attackFrames = 0;
        Watch(*walker, 100, [&](int) { attackFrames += StateOf(*walker) == "attack" ? 1 : 0; });
        ASSERT_NEAR(attackFrames, 30, 1);
        const size_t frontExpected = c.m_bFrontEveryAttackFrame ? size_t(attackFrames) : c.m_nFrontStrikes;
        EXPECT_EQ(front->m_Hits, std::vector<u32>(frontExpected, 3u));
        EXPECT_EQ(behind->m_Hits, std::vector<u32>(c.m_bBehindEveryAttackFrame ? size_t(attackFrames) : 0u, 3u));
    }
}

// Turned towards a hero behind it, the walker strikes with the box now in
// front (the model's boxes turned with it), never with the one behind.
TEST_F(MeleeWalkerTest, TurnedRightItStrikesInFrontNotBehind)
{
    StandStill();
    m_Settings->SetBool("normal", false);
    BuildFloor();
    BodyOnlyHero* const seen = SpawnHero(52.0f, 0.0f, true);
    BodyOnlyHero* const other = SpawnHero(-52.0f, 0.0f, true, false);
    Vozurur::RunMonster1* const walker = SpawnMelee<Vozurur::RunMonster1>(0.0f);
    Frame();
    ASSERT_EQ(walker->getDirection(), 1u);
    int attackFrames = 0;
    Watch(*walker, 80, [&](int) { attackFrames += StateOf(*walker) == "attack" ? 1 : 0; });
    EXPECT_EQ(seen->m_Hits, std::vector<u32>(size_t(attackFrames), 3u));
    EXPECT_TRUE(other->m_Hits.empty());
    // The strike bodies follow their turned nodes (physics units).
    const float scale = 1.0f / UNIT;
    EXPECT_NEAR(walker->getLeftStrikeBody()->GetPosition().x, STRIKE_OFFSET * scale, 1e-4f);
    EXPECT_NEAR(walker->getRightStrikeBody()->GetPosition().x, -STRIKE_OFFSET * scale, 1e-4f);
    EXPECT_NEAR(walker->getLeftStrikeBody()->GetPosition().y, MONSTER_SIZE / 2.0f * scale, 0.02f);
}

TEST_F(MeleeWalkerTest, RunMonster2AttacksColumn15TimesInARowThenRests)
{
    StandStill();
    const struct
    {
        float m_fColumn15;
        int m_nAttacks;
        bool m_bLogged;
    } cases[] = {{2.0f, 2, false}, {3.7f, 3, false}, {0.5f, 1, true}, {-2.0f, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_fColumn15);
        m_Record.m_fTiming4 = c.m_fColumn15;
        BuildFloor();
        SpawnHero(-60.0f, 0.0f, true);
        TestSupport::LogCapture log;
        Vozurur::RunMonster2* const walker = SpawnMelee<Vozurur::RunMonster2>(0.0f);
        EXPECT_EQ(walker->getAttacksPerRun(), u32(c.m_nAttacks));
        EXPECT_EQ(log.contains("is below 1; one attack is made"), c.m_bLogged);
        int swings = 0;
        bool swinging = false;
        const std::vector<Spell> spells = Watch(*walker, 30 + 30 * c.m_nAttacks + 10, [&](int) {
            const bool now = StateOf(*walker) == "attack" && ModelPlays(*walker, "attack");
            swings += now && !swinging ? 1 : 0;
            swinging = now;
        });
        ASSERT_GE(spells.size(), 3u);
        EXPECT_EQ(spells[1].m_State, "attack");
        EXPECT_NEAR(spells[1].m_nFrames, 30 * c.m_nAttacks, 1) << "column 13 for each attack";
        EXPECT_EQ(spells[2].m_State, "stay");
        EXPECT_EQ(swings, c.m_nAttacks) << "the attack animation restarted for each";
        EXPECT_EQ(walker->getAttacksLeft(), 0);
    }
}

TEST_F(MeleeWalkerTest, RunMonster3PlaysItsAttackLooping)
{
    StandStill();
    m_Record.m_fTiming2 = 1.0f; // longer than the animation
    BuildFloor();
    SpawnHero(-60.0f, 0.0f, true);
    Vozurur::RunMonster3* const walker = SpawnMelee<Vozurur::RunMonster3>(0.0f);
    int attackFrames = 0;
    Watch(*walker, 100, [&](int) {
        if (StateOf(*walker) != "attack")
            return;
        ++attackFrames;
        EXPECT_TRUE(ModelPlays(*walker, "attack"));
        EXPECT_TRUE(ModelLoops(*walker, "attack"));
    });
    EXPECT_NEAR(attackFrames, 60, 1);
}

// RunMonster4's one strike lands on what is in the box 0.3 s into the attack:
// a hero there from the start is struck once, one entering later never; a
// strike timed after the attack's end never lands.
TEST_F(MeleeWalkerTest, RunMonster4StrikesOnceAtColumn15)
{
    StandStill();
    m_Record.m_fAttackDistance = 10.0f; // sees the hero from outside the box
    const struct
    {
        const char* m_Name;
        float m_fColumn15;
        bool m_bEntersLate;
        size_t m_nStrikes;
    } cases[] = {
        {"in the box from the start", 0.3f, false, 1},
        {"entering after 0.3 s", 0.3f, true, 0},
        {"strike after the attack", 1.0f, false, 0},
        {"strike just after the attack", 0.51f, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Name);
        m_Record.m_fTiming4 = c.m_fColumn15;
        BuildFloor();
        SpawnHero(-120.0f, 0.0f, true); // seen, out of reach of the boxes
        BodyOnlyHero* const target = SpawnHero(c.m_bEntersLate ? -400.0f : -52.0f, 0.0f, true, false);
        Vozurur::RunMonster4* const walker = SpawnMelee<Vozurur::RunMonster4>(0.0f);
        int attackFrame = 0, struckAt = 0;
        Watch(*walker, 100, [&](int) {
            if (StateOf(*walker) != "attack")
                return;
            ++attackFrame;
            if (c.m_bEntersLate && attackFrame == 25)
                MoveTo(*target, -52.0f, 0.0f);
            if (!target->m_Hits.empty() && !struckAt)
                struckAt = attackFrame;
        });
        EXPECT_EQ(target->m_Hits, std::vector<u32>(c.m_nStrikes, 3u));
        if (c.m_nStrikes) {
            EXPECT_NEAR(struckAt, 18, 1) << "the first frame 0.3 s into the attack";
        }
    }
}

TEST_F(MeleeWalkerTest, WithoutStrikeBoxesTheCycleRunsAndOnlyTheBodyHurts)
{
    StandStill();
    BuildFloor();
    TestSupport::LogCapture log;
    BodyOnlyHero* const hero = SpawnHero(-10.0f, 0.0f, true);
    MonsterShape shape;
    shape.m_bStrikeBoxes = false;
    Vozurur::RunMonster3* const walker = SpawnMelee<Vozurur::RunMonster3>(0.0f, 0.0f, shape);
    EXPECT_EQ(walker->getLeftStrikeBody(), nullptr);
    EXPECT_EQ(walker->getRightStrikeBody(), nullptr);
    const std::vector<Spell> spells = Watch(*walker, 100);
    ASSERT_GE(spells.size(), 3u);
    EXPECT_EQ(spells[1].m_State, "attack");
    EXPECT_EQ(hero->m_Hits.size(), 100u) << "the body pass alone";
    size_t left = 0, right = 0;
    for (const std::string& line : log.lines()) {
        left += line.find("\"attackL\"") != std::string::npos ? 1 : 0;
        right += line.find("\"attackR\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(left, 1u);
    EXPECT_EQ(right, 1u);
}

TEST_F(MeleeWalkerTest, SetRecordTakesHitPointsAndStrikeDamage)
{
    m_Record.m_nHP = 25;
    m_Record.m_nDamage = 9;
    Vozurur::RunMonster4* const walker = Vozurur::RunMonster4::Create();
    walker->setRecord(&m_Record);
    EXPECT_EQ(walker->getHitPoints(), 25u);
    EXPECT_EQ(walker->getDamage(), 9u);
    EXPECT_TRUE(walker->isClass(Utils::String("Vozurur.RunMonster4")));
    walker->Release();
}

} // namespace WalkerTest
