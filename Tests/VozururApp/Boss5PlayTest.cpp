// The fifth chapter's boss stage (map/boss5.tmap) played through input: the
// flier glides to one of three places just over the floor, winds up there,
// shoots a volley of arrows at the hero, rests, and then dashes five times
// through the air before it glides on. A player who plays well, reacting a
// person's reaction time late to what it sees, strikes it while it winds up
// and rests, steps back from it and hops on the beat of its volley, and
// stands back by a wall while it dashes and glides (one who stands still
// swinging loses: CarelessBossPlayTest.cpp). The same player wins the
// nightmare fight (the nightmare tables, a quicker reaction) with what the
// nightmare chapters before it pay for.
#include <gtest/gtest.h>

#include <cmath>

#include "BossSight.h"

namespace {

const int BOSS5_CHAPTER = 4; // the fifth chapter, counted from 0

// The hero's middle keeps between these (the arena's floor runs from 0 to 448).
const float BOSS5_LEFT = 10.0f;
const float BOSS5_RIGHT = 438.0f;
// By either wall the floor is out of the way of every dash and glide.
const float BOSS5_LEFT_SHELTER = 20.0f;
const float BOSS5_RIGHT_SHELTER = 428.0f;
// A swing's reach: the hero's swing box spans 10 behind its middle to 42
// ahead, the flier is 32 wide; nearer than 26 the two touch.
const float BOSS5_SWING_DISTANCE = 40.0f;
// Where the hero waits out a volley: a step back from its swing, on its side.
const float BOSS5_VOLLEY_DISTANCE = 100.0f;
// The rhythm a player learns, in seconds from the start of what it sees: the
// wind-up ("atc1") shoots the first arrow after 3 s, then the volley
// ("attack1") one a second for 2 s more; the hero steps back this early, and
// hops this long before each arrow (the arrow, aimed at where it was, passes
// under it). The rest after the volley ("stay") ends in the dashes after 5 s:
// the hero leaves for its wall that long before, and the walk.
const float BOSS5_FIRST_SHOT = 3.0f;
const float BOSS5_SHOT_INTERVAL = 1.0f;
const int BOSS5_SHOTS = 3;
const float BOSS5_STEP_BACK = 0.6f;
const float BOSS5_HOP_AHEAD = 0.1f;
// The hop: the space bar held this many frames, up some 70 units while the
// arrow flies, down within the second before the next.
const int BOSS5_HOP_HOLD = 6;
const float BOSS5_DASHES = 5.0f;
const float BOSS5_AT_THE_WALL_BEFORE = 0.6f;
// The flier low enough to be struck (resting at its places, 12 up).
const float BOSS5_LOW = 40.0f;

class Boss5Arena : public ShippedGame::SeeingBossPlay
{
protected:
    // The player who plays well, one frame's keys.
    ShippedGame::HeldKeys PlayWell()
    {
        Look();
        const ShippedGame::SeenThing* const boss = SeenBoss();
        m_Beat.Watch(boss);
        if (!boss)
            return Act(ShippedGame::HeldKeys());
        ShippedGame::HeldKeys keys;
        if (!m_Leap.Active() && !HeroUp() && ShotDue(*boss)) {
            m_Leap.Start(0, BOSS5_HOP_HOLD, false);
            keys = Act(m_Leap.Next(false));
        } else {
            keys = Act(Dodging(Wanted(*boss), m_Leap));
        }
        return keys;
    }

    // Seconds since what the boss plays started: the seen frames and the reaction.
    float BeatSeconds() const { return float(m_Beat.Frames() + Reaction()) / float(SECOND); }
    // An arrow of the volley about to leave the resting flier: time to hop.
    bool ShotDue(const ShippedGame::SeenThing& boss) const
    {
        if (boss.at.y >= BOSS5_LOW)
            return false;
        const float t = BeatSeconds();
        for (int n = 0; n < BOSS5_SHOTS; ++n) {
            const float fShot = m_Beat.Animation() == "atc1" ? BOSS5_FIRST_SHOT : float(n) * BOSS5_SHOT_INTERVAL;
            if ((m_Beat.Animation() == "atc1" || m_Beat.Animation() == "attack1") && fShot - t > 0.0f &&
                fShot - t <= BOSS5_HOP_AHEAD)
                return true;
        }
        return false;
    }

    // Where the player wants to be, and its swing.
    ShippedGame::HeldKeys Wanted(const ShippedGame::SeenThing& boss)
    {
        const float fSeconds = BeatSeconds();
        const bool bLow = boss.at.y < BOSS5_LOW;
        const std::string& animation = m_Beat.Animation();
        // Winding up at its place: struck, then left for the volley.
        if (bLow && animation == "atc1" && fSeconds < BOSS5_FIRST_SHOT - BOSS5_STEP_BACK)
            return StrikeFrom(boss.at.x, BOSS5_SWING_DISTANCE);
        if (bLow && (animation == "atc1" || animation == "attack1")) {
            const float fSide = HeroX() < boss.at.x ? -1.0f : 1.0f;
            return Towards(std::min(std::max(boss.at.x + fSide * BOSS5_VOLLEY_DISTANCE, BOSS5_LEFT), BOSS5_RIGHT));
        }
        // Resting after the volley: struck, then left for the wall in time.
        const float fShelter = HeroX() < boss.at.x ? BOSS5_LEFT_SHELTER : BOSS5_RIGHT_SHELTER;
        const float fWalk = std::fabs(fShelter - HeroX()) / ShippedGame::HERO_WALK;
        if (bLow && animation == "stay" && m_Beat.Before() == "attack1" &&
            fSeconds < BOSS5_DASHES - BOSS5_AT_THE_WALL_BEFORE - fWalk)
            return StrikeFrom(boss.at.x, BOSS5_SWING_DISTANCE);
        // Gliding down to its place: the hero goes to meet it.
        if (bLow && animation == "move")
            return Towards(boss.at.x + (HeroX() < boss.at.x ? -BOSS5_SWING_DISTANCE : BOSS5_SWING_DISTANCE));
        // Else by the wall on the hero's side, out of the way of what comes.
        if (animation != "attack2" && animation != "move")
            m_fShelter = HeroX() < boss.at.x ? BOSS5_LEFT_SHELTER : BOSS5_RIGHT_SHELTER;
        return Towards(m_fShelter);
    }

    // The fight of the difficulty won by the player who plays well, and the gem taken.
    void WinTheFight(bool bNormal)
    {
        ASSERT_NO_FATAL_FAILURE(EnterBossStage(BOSS5_CHAPTER, bNormal));
        RecordProperty("hero", HeroDescribed());
        StartSeeing(bNormal, BOSS5_LEFT, BOSS5_RIGHT);
        const FightResult fight = Fight([this] { return PlayWell(); }, 150 * SECOND);
        ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where() << "; " << HeroDescribed();
        RecordProperty("fight", fight.Describe());
    }

    ShippedGame::SeenBeat m_Beat;
    ShippedGame::Leap m_Leap;
    float m_fShelter = BOSS5_LEFT_SHELTER;
};

TEST_F(Boss5Arena, boss5_IsBeatenByPlayWithChapterFiveGear)
{
    ASSERT_NO_FATAL_FAILURE(WinTheFight(true));
    ASSERT_NO_FATAL_FAILURE(TakeTheGem());
    EXPECT_EQ(BOSS5_CHAPTER + 1, Pages()->GetCurrentPageIndex());
    Exit();
    EXPECT_EQ(ShippedGame::BOSS_BEATEN, ShippedGame::SavedInt("s46"));
}

// In nightmare the same player beats its harder table with what the nightmare
// chapters before it pay for.
TEST_F(Boss5Arena, boss5_IsBeatenInNightmareByPlayWithChapterFiveGear)
{
    ASSERT_NO_FATAL_FAILURE(WinTheFight(false));
    ASSERT_NO_FATAL_FAILURE(TakeTheGemAfterANightmareWin(BOSS5_CHAPTER));
}

} // namespace
