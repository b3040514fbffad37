// The third chapter's boss (map/boss3.tmap) fought in the shipped program by
// a player who plays well, with the level and gear of a player at the end of
// the third chapter. The guard lunges, shoots and charges only along the side
// of the post it guards, so the player stands on the other side, just out of
// its touch where it turns at the post, and swings whenever it paces near;
// when it walks to its other post the player jumps over it and waits behind
// it until it paces there.
#include <gtest/gtest.h>

#include <cmath>

#include "BossFight.h"

namespace ShippedGame {

TEST_F(BossPlay, boss3_IsBeatenByPlayWithChapterThreeGear)
{
    const ChapterProgress& progress = ProgressAtBoss(2, true);
    ASSERT_NO_FATAL_FAILURE(PlayStage(progress.AtTheBoss(), 2, BOSS_STAGE));
    ASSERT_NE(nullptr, TheBoss());
    ASSERT_NE(nullptr, MapNode("point1"));
    ASSERT_NE(nullptr, MapNode("point2"));
    // It paces left of "point1", guarding the left, and right of "point2", guarding the right.
    const float POST1 = MapNode("point1")->getPosition().x, POST2 = MapNode("point2")->getPosition().x;
    // Where the hero stands from a post: out of the boss's touch, in its swing's reach.
    const float BESIDE = 30.0f;
    // Closer than this the walking boss would run into the hero.
    const float DANGER = 90.0f;
    int nPost = 1;
    Leap leap;
    const FightResult fight = Fight([&] {
        if (leap.Active())
            return leap.Next(OnTheGround());
        const std::string state = BossState();
        if (state == "gopoint1" || state == "runpoint1")
            nPost = 1;
        else if (state == "gopoint2" || state == "runpoint2")
            nPost = 2;
        const float fHero = HeroAt().x, fBoss = BossAt().x, fDx = fBoss - fHero;
        const float fPost = nPost == 1 ? POST1 : POST2;
        const bool bWalking = state == "gopoint1" || state == "gopoint2";
        const bool bComing = bWalking && (fPost > fBoss) == (fDx < 0.0f);
        const bool bGuardedSide = !bWalking && (nPost == 1 ? fHero < fBoss : fHero > fBoss);
        if (bComing || bGuardedSide) {
            if (std::fabs(fDx) < DANGER && OnTheGround()) {
                leap.Start(fDx > 0.0f ? 1 : -1, 16, false);
                return leap.Next(false);
            }
            // A walking boss is waited for; a pacing one is gone up to.
            return bGuardedSide ? HeldKeys::Towards(fDx) : HeldKeys();
        }
        if (bWalking) // behind it, out of its way
            return std::fabs(fDx) < 70.0f ? HeldKeys::Towards(-fDx) : HeldKeys();
        const float fStand = nPost == 1 ? POST1 + BESIDE : POST2 - BESIDE;
        if (HeroState() != "attack") {
            if (std::fabs(fHero - fStand) > 5.0f)
                return HeldKeys::Towards(fStand - fHero);
            if (HeroFacesRight() != (fDx > 0.0f))
                return HeldKeys::Towards(fDx);
        }
        HeldKeys keys;
        keys.bAttack = true;
        return keys;
    });
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where();
    RecordProperty("fight", fight.Describe());

    ASSERT_NO_FATAL_FAILURE(TakeTheGem());
    EXPECT_EQ(3, Pages()->GetCurrentPageIndex());
    Exit();
    EXPECT_EQ(BOSS_BEATEN, SavedInt("s26"));
}

} // namespace ShippedGame
