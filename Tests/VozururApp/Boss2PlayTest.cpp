// The second chapter's boss (map/boss2.tmap) fought in the shipped program by
// a player who plays well, with the level and gear of a player at the end of
// the second chapter: while the archer rests it walks up and swings, jumping
// to swing where it floats over a plank or in the air; while it winds up and
// shoots it backs away; and it reads each arrow in the air, where it is and
// which way it points, and steps, stops or jumps out of its way.
#include <gtest/gtest.h>

#include <cmath>

#include "BossFight.h"

namespace ShippedGame {

TEST_F(BossPlay, boss2_IsBeatenByPlayWithChapterTwoGear)
{
    const ChapterProgress& progress = ProgressAtBoss(1, true);
    ASSERT_NO_FATAL_FAILURE(PlayStage(progress.AtTheBoss(), 1, BOSS_STAGE));
    ASSERT_NE(nullptr, TheBoss());

    // The arena's inner walls, and how far from the boss its shots are waited out.
    const float LEFT = 20.0f, RIGHT = 396.0f, AWAY = 170.0f;
    // Seconds of its wind-up before a shot; of a swing, and of a hop with a swing, till the hero is free again.
    const float WIND_UP = 0.5f, SWING = 0.7f, LEAP_SWING = 1.0f;
    Leap leap;
    ArrowsSeen arrows;
    const FightResult fight = Fight([&] {
        // Each arrow points the way it flies, which the player reads to dodge it.
        LookAtArrows(arrows);
        if (leap.Active())
            return Dodging(HeldKeys(), leap, LEFT, RIGHT);
        const std::string state = BossState();
        const Math::Vector3 hero = HeroAt(), boss = BossAt();
        const float fDx = boss.x - hero.x;
        HeldKeys keys;
        if (state.compare(0, 6, "before") == 0 || state.compare(0, 6, "attack") == 0) {
            // Winding up or shooting: back off, out of the way of its shots.
            if (std::fabs(fDx) < AWAY) {
                keys.bLeft = fDx > 0.0f && hero.x > LEFT;
                keys.bRight = fDx < 0.0f && hero.x < RIGHT;
            }
            return Dodging(keys, leap, LEFT, RIGHT);
        }
        if (state == "move")
            return Dodging(keys, leap, LEFT, RIGHT); // it is gone until it shows itself again
        // Resting: up to it and a swing, when the swing is over before its next wind-up ends.
        const float fRestLeft = BossStateTimeLeft() + WIND_UP;
        keys = StrikeAt(boss.x);
        if (keys.bAttack && fRestLeft < SWING)
            keys.bAttack = false;
        // Above a standing swing's reach: the swing goes with a hop, when no shot is in its way.
        if (keys.bAttack && boss.y - hero.y > 40.0f) {
            ShotsInFlight(m_Shots);
            if (!OnTheGround() || fRestLeft < LEAP_SWING || FramesToHit(m_Shots, 0, 4, 0, LEFT, RIGHT) < DODGE_HORIZON)
                return Dodging(HeldKeys(), leap, LEFT, RIGHT);
            leap.Start(0, 4, true);
            return leap.Next(false);
        }
        return Dodging(keys, leap, LEFT, RIGHT);
    });
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where();
    RecordProperty("fight", fight.Describe());
    EXPECT_EQ(0, arrows.nAskew) << arrows.shots.size() << " arrows seen; the first askew: " << arrows.firstAskew;
    EXPECT_GE(arrows.nSlanted, 5) << "of " << arrows.shots.size() << " arrows seen";

    ASSERT_NO_FATAL_FAILURE(TakeTheGem());
    EXPECT_EQ(2, Pages()->GetCurrentPageIndex());
    Exit();
    EXPECT_EQ(BOSS_BEATEN, SavedInt("s16"));
}

} // namespace ShippedGame
