// The third chapter's boss (map/boss3.tmap) fought in the shipped program by
// a player who plays well, with the level and gear of a player at the end of
// the third chapter (normal, and the nightmare tables with what the
// nightmare chapters pay for). The guard lunges, shoots and charges only
// along the side of the post it guards, so the player stands on the other
// side, just out of its touch where it turns at the post, and swings
// whenever it paces near. After its charge it walks to its other post: the
// player sees it come, jumps over it and follows it there.
#include <gtest/gtest.h>

#include <cmath>

#include "BossFight.h"

namespace ShippedGame {

// Where the guard paces, as a player learns it: left of the first post
// (guarding the left), right of the second (guarding the right).
const float BOSS3_POSTS[] = {160.0f, 256.0f};
// Where the hero stands from a post: out of the boss's touch, in its swing's reach.
const float BOSS3_BESIDE = 30.0f;
// Closer than this the walking boss would run into the hero.
const float BOSS3_DANGER = 90.0f;

class Boss3Arena : public BossPlay, public ::testing::WithParamInterface<bool>
{
protected:
    // The player who plays well, one frame's keys, from what it saw.
    HeldKeys PlayWell()
    {
        const SeenThing* const boss = BossIn(Seen());
        if (!boss)
            return HeldKeys();
        // After its charge it goes to its other post.
        if (m_LastPose == "attack3" && boss->animation != "attack3")
            m_nPost = 1 - m_nPost;
        m_LastPose = boss->animation;
        if (m_Leap.Active())
            return m_Leap.Next(SeenStanding());
        const float fPost = BOSS3_POSTS[m_nPost];
        const float fHero = HeroX(), fBoss = boss->at.x, fDx = fBoss - fHero;
        // Walking to its post: moving, and not yet at it.
        const bool bWalking = boss->animation == "move" && (m_nPost == 0 ? fBoss > fPost + 8.0f : fBoss < fPost - 8.0f);
        const bool bComing = bWalking && boss->bFacesRight == (fDx < 0.0f);
        const bool bGuardedSide = !bWalking && (m_nPost == 0 ? fHero < fBoss : fHero > fBoss);
        if (bComing || bGuardedSide) {
            if (std::fabs(fDx) < BOSS3_DANGER && SeenStanding())
                return TakeOff(m_Leap, fDx > 0.0f ? 1 : -1, 16, false);
            // A walking boss is waited for; a pacing one is gone up to.
            return bGuardedSide ? HeldKeys::Towards(fDx) : HeldKeys();
        }
        if (bWalking) // behind it, out of its way
            return std::fabs(fDx) < 70.0f ? HeldKeys::Towards(-fDx) : HeldKeys();
        const float fStand = m_nPost == 0 ? fPost + BOSS3_BESIDE : fPost - BOSS3_BESIDE;
        if (!Swinging()) {
            if (std::fabs(fHero - fStand) > 5.0f)
                return HeldKeys::Towards(fStand - fHero);
            if (HeroFacingRight() != (fPost > fHero))
                return HeldKeys::Towards(fPost - fHero);
        }
        HeldKeys keys;
        keys.bAttack = true;
        return keys;
    }

    int m_nPost = 0; // the post it goes to or guards (0: the first)
    std::string m_LastPose;
    Leap m_Leap;
};

TEST_P(Boss3Arena, boss3_IsBeatenByPlayWithItsChapterGear)
{
    const bool bNormal = GetParam();
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(2, bNormal));
    RecordProperty("hero", HeroDescribed());
    const FightResult fight = Fight([this] { return PlayWell(); });
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where() << "; " << HeroDescribed();
    RecordProperty("fight", fight.Describe());
    if (!bNormal) {
        ASSERT_NO_FATAL_FAILURE(TakeTheGemAfterANightmareWin(2));
        return;
    }
    ASSERT_NO_FATAL_FAILURE(TakeTheGem());
    EXPECT_EQ(3, Pages()->GetCurrentPageIndex());
    Exit();
    EXPECT_EQ(BOSS_BEATEN, SavedInt("s26"));
}

INSTANTIATE_TEST_SUITE_P(Modes, Boss3Arena, BothModes(), ModeName);

} // namespace ShippedGame
