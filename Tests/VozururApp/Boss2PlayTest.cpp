// The second chapter's boss (map/boss2.tmap) fought in the shipped program by
// a player who plays well, with the level and gear of a player at the end of
// the second chapter: while the archer rests it walks up and swings, jumping
// to swing where it floats over a plank or in the air; while it winds up and
// shoots it backs away and jumps the shots that come close.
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
    Leap leap;
    const FightResult fight = Fight([&] {
        if (leap.Active())
            return leap.Next(OnTheGround());
        const std::string state = BossState();
        const Math::Vector3 hero = HeroAt(), boss = BossAt();
        const float fDx = boss.x - hero.x;
        HeldKeys keys;
        if (state.compare(0, 6, "before") == 0 || state.compare(0, 6, "attack") == 0) {
            // Shooting: a shot close by is jumped, else the hero backs away.
            if (ShotNear(70.0f) && OnTheGround()) {
                leap.Start(0, 10, false);
                return leap.Next(false);
            }
            if (std::fabs(fDx) < AWAY) {
                keys.bLeft = fDx > 0.0f && hero.x > LEFT;
                keys.bRight = fDx < 0.0f && hero.x < RIGHT;
            }
            return keys;
        }
        if (state == "move")
            return keys; // it is gone until it shows itself again
        keys = StrikeAt(boss.x);
        // Above a standing swing's reach: the swing goes with a jump.
        if (keys.bAttack && boss.y - hero.y > 40.0f) {
            if (!OnTheGround())
                return HeldKeys();
            leap.Start(0, 4, true);
            return leap.Next(false);
        }
        return keys;
    });
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where();
    RecordProperty("fight", fight.Describe());

    ASSERT_NO_FATAL_FAILURE(TakeTheGem());
    EXPECT_EQ(2, Pages()->GetCurrentPageIndex());
    Exit();
    EXPECT_EQ(BOSS_BEATEN, SavedInt("s16"));
}

} // namespace ShippedGame
