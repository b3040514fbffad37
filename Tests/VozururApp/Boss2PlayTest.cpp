// The second chapter's boss (map/boss2.tmap) fought in the shipped program by
// a player who plays well, with the level and gear of a player at the end of
// the second chapter (normal, and the nightmare tables with what the
// nightmare chapters pay for). The archer rests a while after each volley,
// then fades out and shows itself elsewhere: while it rests the player walks
// up and swings, jumping to swing where it floats over a plank or in the
// air; from its wind-up until its next rest it runs to and fro across the
// floor, so the arrows aimed where the hero stood miss, and it steps, turns,
// stops or jumps out of the way of each arrow it sees coming. After the
// first nightmare win the stage select comes up on the next chapter and keeps
// it through a trip to the town.
#include <gtest/gtest.h>

#include <cmath>

#include "BossFight.h"

namespace ShippedGame {

// Where the hero turns while it waits out the shots, and how near it comes
// to the boss on the floor meanwhile.
const float BOSS2_PACE_LEFT = 70.0f, BOSS2_PACE_RIGHT = 346.0f, BOSS2_AWAY = 80.0f;
// Its rest after a volley, and its first one, as a player learns them
// (frames); the frames a swing, and a hop with a swing, take to be over.
const int BOSS2_REST = 5 * 60, BOSS2_FIRST_REST = 4 * 60, BOSS2_SWING = 42, BOSS2_LEAP_SWING = 60;

class Boss2Arena : public BossPlay, public ::testing::WithParamInterface<bool>
{
protected:
    // The player who plays well, one frame's keys, from what it saw.
    HeroKeys PlayWell()
    {
        // Each arrow points the way it flies (checked, not played on).
        LookAtArrows(m_Arrows);
        if (m_Leap.Active())
            return Dodging(HeroKeys(), m_Leap);
        // Faded out (or not yet made out where it shows itself again): no
        // rest, on the move.
        const SeenThing* const boss = SeenBoss();
        if (!boss) {
            m_nRestLeft = 0;
            m_bWasShooting = false;
            return Pace(nullptr);
        }
        // A rest begins when a volley's animation gives way to "stay"; it
        // ends when the figure fades.
        const std::string& pose = boss->animation;
        const bool bShooting = pose.compare(0, 3, "atc") == 0 || pose.compare(0, 6, "attack") == 0;
        if (bShooting) {
            m_nRestLeft = 0;
        } else if (m_bWasShooting && pose == "stay") {
            m_nRestLeft = BOSS2_REST;
        } else if (boss->fOpacity < 1.0f) {
            m_nRestLeft = 0;
        }
        m_bWasShooting = bShooting;
        // The rest left, counted from the sight to now.
        const int nRestLeft = m_nRestLeft - Reaction();
        if (m_nRestLeft > 0)
            --m_nRestLeft;
        if (nRestLeft <= 0)
            return Pace(boss);
        // Resting: up to it and a swing, when the swing is over before the rest is.
        HeroKeys keys = StrikeAt(boss->at.x);
        if (keys.bAttack && nRestLeft < BOSS2_SWING)
            keys.bAttack = false;
        // Above a standing swing's reach: the swing goes with a hop, when no shot is in its way.
        if (keys.bAttack && boss->at.y - Seen().hero.y > 40.0f) {
            ShotsComing(m_Shots);
            if (HeroUp() || nRestLeft < BOSS2_LEAP_SWING || FramesToHit(m_Shots, 0, 4, true) < DODGE_HORIZON)
                return Dodging(HeroKeys(), m_Leap);
            return TakeOff(m_Leap, 0, 4, true);
        }
        return Dodging(keys, m_Leap);
    }

    // On the move across the floor, so the arrows aimed where the hero stood
    // miss: turning short of the walls (and of the boss standing on the
    // floor there), where it could not step aside.
    HeroKeys Pace(const SeenThing* boss)
    {
        const float fHero = HeroX();
        const float fAhead = boss && boss->at.y < 40.0f && (boss->at.x - fHero) * float(m_nPace) > 0.0f
                                 ? std::fabs(boss->at.x - fHero)
                                 : 1e6f;
        if ((m_nPace < 0 && fHero < BOSS2_PACE_LEFT) || (m_nPace > 0 && fHero > BOSS2_PACE_RIGHT) ||
            fAhead < BOSS2_AWAY)
            m_nPace = -m_nPace;
        return Dodging(HeroKeys::Walking(m_nPace), m_Leap);
    }

    Leap m_Leap;
    ArrowsSeen m_Arrows;
    int m_nRestLeft = BOSS2_FIRST_REST; // frames, from the sight
    bool m_bWasShooting = false;
    int m_nPace = -1;
};

TEST_P(Boss2Arena, boss2_IsBeatenByPlayWithItsChapterGear)
{
    const bool bNormal = GetParam();
    // In nightmare the boss's page is swiped to from the first, and the
    // stage select after the win checked through a trip to the town.
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(1, bNormal, {"boss"}, !bNormal));
    RecordProperty("hero", HeroDescribed());
    const FightResult fight = Fight([this] { return PlayWell(); });
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where() << "; " << HeroDescribed();
    RecordProperty("fight", fight.Describe());
    EXPECT_EQ(0, m_Arrows.nAskew) << m_Arrows.shots.size() << " arrows seen; the first askew: " << m_Arrows.firstAskew;
    EXPECT_GE(m_Arrows.nSlanted, 5) << "of " << m_Arrows.shots.size() << " arrows seen";
    if (!bNormal) {
        ASSERT_NO_FATAL_FAILURE(TakeTheGemAfterANightmareWin(1, true));
        return;
    }
    ASSERT_NO_FATAL_FAILURE(TakeTheGem());
    EXPECT_EQ(2, Pages()->GetCurrentPageIndex());
    Exit();
    EXPECT_EQ(BOSS_BEATEN, SavedInt("s16"));
}

INSTANTIATE_TEST_SUITE_P(Modes, Boss2Arena, BothModes(), ModeName);

} // namespace ShippedGame
