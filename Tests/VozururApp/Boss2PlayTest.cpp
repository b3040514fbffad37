// The second chapter's boss (map/boss2.tmap) fought in the shipped program by
// a player who plays well, with the level and gear of a player at the end of
// the second chapter: while the archer rests it walks up and swings, jumping
// to swing where it floats over a plank or in the air; while it winds up and
// shoots it backs away; and it reads each arrow in the air, where it is and
// which way it points, and steps, stops or jumps out of its way.
// The same player wins the nightmare fight (the nightmare tables) with
// what the nightmare chapters before it pay for.
#include <gtest/gtest.h>

#include <cmath>

#include "BossFight.h"

namespace ShippedGame {

// The arena's inner walls, and how far from the boss its shots are waited out.
const float BOSS2_LEFT = 20.0f, BOSS2_RIGHT = 396.0f, BOSS2_AWAY = 170.0f;
// Seconds of its wind-up before a shot; of a swing, and of a hop with a swing, till the hero is free again.
const float BOSS2_WIND_UP = 0.5f, BOSS2_SWING = 0.7f, BOSS2_LEAP_SWING = 1.0f;

class Boss2Arena : public BossPlay
{
protected:
    // The player who plays well, one frame's keys.
    HeldKeys PlayWell()
    {
        // Each arrow points the way it flies, which the player reads to dodge it.
        LookAtArrows(m_Arrows);
        if (m_Leap.Active())
            return Dodging(HeldKeys(), m_Leap, BOSS2_LEFT, BOSS2_RIGHT);
        const std::string state = BossState();
        const Math::Vector3 hero = HeroAt(), boss = BossAt();
        const float fDx = boss.x - hero.x;
        HeldKeys keys;
        if (state.compare(0, 6, "before") == 0 || state.compare(0, 6, "attack") == 0) {
            // Winding up or shooting: back off, out of the way of its shots.
            if (std::fabs(fDx) < BOSS2_AWAY) {
                keys.bLeft = fDx > 0.0f && hero.x > BOSS2_LEFT;
                keys.bRight = fDx < 0.0f && hero.x < BOSS2_RIGHT;
            }
            return Dodging(keys, m_Leap, BOSS2_LEFT, BOSS2_RIGHT);
        }
        if (state == "move")
            return Dodging(keys, m_Leap, BOSS2_LEFT, BOSS2_RIGHT); // it is gone until it shows itself again
        // Resting: up to it and a swing, when the swing is over before its next wind-up ends.
        const float fRestLeft = BossStateTimeLeft() + BOSS2_WIND_UP;
        keys = StrikeAt(boss.x);
        if (keys.bAttack && fRestLeft < BOSS2_SWING)
            keys.bAttack = false;
        // Above a standing swing's reach: the swing goes with a hop, when no shot is in its way.
        if (keys.bAttack && boss.y - hero.y > 40.0f) {
            ShotsInFlight(m_Shots);
            if (!OnTheGround() || fRestLeft < BOSS2_LEAP_SWING ||
                FramesToHit(m_Shots, 0, 4, 0, BOSS2_LEFT, BOSS2_RIGHT) < DODGE_HORIZON)
                return Dodging(HeldKeys(), m_Leap, BOSS2_LEFT, BOSS2_RIGHT);
            m_Leap.Start(0, 4, true);
            return m_Leap.Next(false);
        }
        return Dodging(keys, m_Leap, BOSS2_LEFT, BOSS2_RIGHT);
    }

    Leap m_Leap;
    ArrowsSeen m_Arrows;
};

TEST_F(Boss2Arena, boss2_IsBeatenByPlayWithChapterTwoGear)
{
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(1, true));
    const FightResult fight = Fight([this] { return PlayWell(); });
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where();
    RecordProperty("fight", fight.Describe());
    EXPECT_EQ(0, m_Arrows.nAskew) << m_Arrows.shots.size() << " arrows seen; the first askew: " << m_Arrows.firstAskew;
    EXPECT_GE(m_Arrows.nSlanted, 5) << "of " << m_Arrows.shots.size() << " arrows seen";

    ASSERT_NO_FATAL_FAILURE(TakeTheGem());
    EXPECT_EQ(2, Pages()->GetCurrentPageIndex());
    Exit();
    EXPECT_EQ(BOSS_BEATEN, SavedInt("s16"));
}

// In nightmare the same player beats its harder table with what the nightmare
// chapters before it pay for.
TEST_F(Boss2Arena, boss2_IsBeatenInNightmareByPlayWithChapterTwoGear)
{
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(1, false));
    RecordProperty("hero", HeroDescribed());
    const FightResult fight = Fight([this] { return PlayWell(); });
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where() << "; " << HeroDescribed();
    RecordProperty("fight", fight.Describe());
    ASSERT_NO_FATAL_FAILURE(TakeTheGemAfterANightmareWin(1));
}

} // namespace ShippedGame
