// The last chapter's boss stage (map/boss7.tmap) played through input, and
// the ending it leads to. The boss hovers at places 104 to 136 over the
// floor, summons two walkers it cannot be hurt beside, then vanishes and
// shows itself again five times, shooting. A player who plays well fights
// the walkers down first, then stands a swing's length beside the boss
// wherever it shows itself and strikes it with a swing and a jump.
// The same player wins the nightmare fight (the nightmare tables) with
// what the nightmare chapters before it pay for.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "BossFight.h"
#include "Vozurur/Bosses/voz_Boss7.h"
#include "Vozurur/Creatures/voz_Walker.h"

namespace {

const int BOSS7_CHAPTER = 6; // the seventh chapter, counted from 0
// The arena's floor runs from 0 to 448.
const float BOSS7_MIDDLE = 224.0f;
const float BOSS7_LEFT_END = 14.0f;
const float BOSS7_RIGHT_END = 434.0f;
// Seconds into the burst when its level arrows have passed a swing's length.
const float BOSS7_BURST_PASSED = 0.35f;
// Seconds a swing with a jump keeps the hero off the ground.
const float BOSS7_IN_THE_AIR = 0.95f;
// A swing from this far beside the boss's middle reaches it (the swing box
// spans 10 to 42 ahead of the hero's, the boss is 32 wide) without touching.
const float BOSS7_SWING_DISTANCE = 40.0f;
// The steps away from an aimed shot: more than the hero's width and the arrow's.
const float BOSS7_DODGE = 36.0f;

class Boss7Arena : public ShippedGame::BossPlay
{
protected:
    // The living walker (a summoned monster) nearest to x, or null.
    static Core::GameObject* NearestMonster(float x)
    {
        Core::TiledMapLayer* const layer = ObjectLayer();
        if (!layer)
            return nullptr;
        Core::GameObject* nearest = nullptr;
        for (Core::Node* const node : layer->getRootNode()->getChildNodes()) {
            Core::GameObject* const object = dynamic_cast<Core::GameObject*>(node);
            const Vozurur::Walker* const walker =
                object ? dynamic_cast<Vozurur::Walker*>(object->findComponent(Utils::String("Vozurur.Entity"), true))
                       : nullptr;
            if (!walker || walker->getHitPoints() == 0)
                continue;
            if (!nearest || std::fabs(object->getPosition().x - x) < std::fabs(nearest->getPosition().x - x))
                nearest = object;
        }
        return nearest;
    }

    // The swing with a jump, one frame's keys: J pressed, then space two
    // frames later, which makes the swing's jump (1.3 times a jump's speed,
    // no hold); both let go, and back when the hero stands again. The swing
    // hits about 0.4 s after the press, near the top of the jump. True while
    // it lasts.
    bool JumpSwing(ShippedGame::HeldKeys& keys)
    {
        if (m_nJumpSwing == 0)
            return false;
        const int nFrame = m_nJumpSwing++;
        keys.bAttack = nFrame < 4;
        keys.bJump = nFrame >= 2 && nFrame < 4;
        if (nFrame > 8 && OnTheGround() && HeroState() != "attack")
            m_nJumpSwing = 0;
        return true;
    }
    void StartJumpSwing(ShippedGame::HeldKeys& keys)
    {
        m_nJumpSwing = 1;
        keys.bAttack = true;
    }

    // The player who plays well, one frame's keys.
    ShippedGame::HeldKeys PlayWell()
    {
        ShotsInFlight(m_Shots);
        const int nArrows = int(m_Shots.size());
        const bool bShot = nArrows > m_nArrows;
        m_nArrows = nArrows;
        ShippedGame::HeldKeys keys;
        if (JumpSwing(keys))
            return keys;
        const Math::Vector3 hero = HeroAt();
        // The summons first: the boss takes no hurt until both are down.
        if (const Core::GameObject* const monster = NearestMonster(hero.x)) {
            const float mx = monster->getPosition().x;
            const float fSpot = mx + (hero.x < mx ? -34.0f : 34.0f);
            if (std::fabs(hero.x - fSpot) > 6.0f)
                return KeysTowards(fSpot);
            if (!Faces(mx))
                return KeysFacing(mx);
            keys.bAttack = true;
            return keys;
        }
        const std::string state = StateOf(TheBoss());
        const Math::Vector3 boss = PositionOf(TheBoss());
        // An aimed shot flies at where the hero stood when it left: a few
        // steps away from the boss (towards it by a wall), and it falls
        // short. The hero keeps off its place until the stream has landed.
        if (bShot && state == "attack2") {
            const float fAway = hero.x < boss.x ? -BOSS7_DODGE : BOSS7_DODGE;
            m_fDodgeTo = hero.x + fAway;
            if (m_fDodgeTo < BOSS7_LEFT_END || m_fDodgeTo > BOSS7_RIGHT_END)
                m_fDodgeTo = hero.x - fAway;
        }
        if (state == "attack2" || (m_fDodgeTo >= 0.0f && nArrows > 0))
            return m_fDodgeTo >= 0.0f ? KeysTowards(m_fDodgeTo) : keys;
        m_fDodgeTo = -1.0f;
        // Where it can be hurt, hovering; hidden or on its way, the hero
        // waits in the middle, nearest to wherever it comes.
        static const std::set<std::string> s_Hovering = {"stay",    "gopoint1done", "beforemove", "movedone",
                                                         "attack3", "idle"};
        if (!s_Hovering.count(state))
            return state == "move" ? KeysTowards(BOSS7_MIDDLE, 8.0f) : keys;
        float fSpot = boss.x + (hero.x < boss.x ? -BOSS7_SWING_DISTANCE : BOSS7_SWING_DISTANCE);
        if (fSpot < BOSS7_LEFT_END || fSpot > BOSS7_RIGHT_END)
            fSpot = 2.0f * boss.x - fSpot;
        if (std::fabs(hero.x - fSpot) > 3.0f)
            return KeysTowards(fSpot, 3.0f);
        if (!Faces(boss.x))
            return KeysFacing(boss.x);
        if (OnTheGround() && HeroState() == "idle" && SafeToJump(state, StateTimeOf(TheBoss())))
            StartJumpSwing(keys);
        return keys;
    }

    // Up in the air the hero is in the way of what the boss does next: it
    // jumps when it will land first. The burst's level arrows leave at the
    // boss's middle and pass its sides within a third of a second, over a
    // hero standing there, through one in the air; the boss shoots as it
    // leaves "movedone", and may fly off (through a hero in the air beside
    // it) as it leaves "stay", "gopoint1done" and "idle".
    static bool SafeToJump(const std::string& state, float fStateTime)
    {
        if (state == "attack3")
            return fStateTime >= BOSS7_BURST_PASSED;
        const auto upUntil = [fStateTime](float fStateLength) { return fStateTime + BOSS7_IN_THE_AIR < fStateLength; };
        if (state == "stay")
            return upUntil(Vozurur::Boss7::STAY_TIME);
        if (state == "gopoint1done")
            return upUntil(Vozurur::Boss7::HOVER_TIME);
        if (state == "movedone")
            return upUntil(Vozurur::Boss7::SHOW_TIME);
        if (state == "idle")
            return upUntil(Vozurur::Boss7::IDLE_TIME);
        return true;
    }

    int m_nJumpSwing = 0; // frames into a swing with a jump, 0 when none
    int m_nArrows = 0;
    float m_fDodgeTo = -1.0f; // where the last step away from a shot ends; below 0 before one
};

TEST_F(Boss7Arena, boss7_IsBeatenByPlayWithChapterSevenGearAndTheEndingLeadsBackToTheTitle)
{
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(BOSS7_CHAPTER, true));
    const FightResult fight = Fight([this] { return PlayWell(); }, 180 * SECOND);
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where() << ", boss " << BossState();
    RecordProperty("fight", fight.Describe());

    // The gem of the last boss leads to the ending, not back to the stage select.
    ASSERT_NO_FATAL_FAILURE(PickUpTheGem());
    ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "end"; }, 600)) << Where();
    EXPECT_EQ("customs", SceneName());
    // A tap on the ending's background, once its lines are up, goes to the title.
    Frames(240);
    Tap(Math::Vector2(512.0f, 384.0f));
    ASSERT_TRUE(FramesUntil([] { return SceneName() == "main" && Window("MainWindow"); }))
        << "the title; scene \"" << SceneName() << "\", top window \"" << TopWindowName() << "\"";

    // What the last win saved is in the saved game once the program has ended:
    // the last boss beaten, and the ending seen (the next start shows the intro).
    Exit();
    EXPECT_EQ(ShippedGame::BOSS_BEATEN, ShippedGame::SavedInt("s66"));
    EXPECT_TRUE(ShippedGame::SavedBool("pass", false));
}

// In nightmare the same player beats its harder table with what the nightmare
// chapters before it pay for (the gem leads to the ending, which the normal
// fight follows).
TEST_F(Boss7Arena, boss7_IsBeatenInNightmareByPlayWithChapterSevenGear)
{
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(BOSS7_CHAPTER, false));
    RecordProperty("hero", HeroDescribed());
    const FightResult fight = Fight([this] { return PlayWell(); }, 180 * SECOND);
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where() << ", boss " << BossState() << "; "
                                 << HeroDescribed();
    RecordProperty("fight", fight.Describe());
    ASSERT_NO_FATAL_FAILURE(PickUpTheGem());
    Exit();
    EXPECT_EQ(ShippedGame::BOSS_BEATEN, ShippedGame::SavedInt("s66"));
    EXPECT_FALSE(ShippedGame::SavedBool("normal", true)) << "still nightmare";
}

} // namespace
