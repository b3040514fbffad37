// The third chapter's boss (map/boss3.tmap) fought in the shipped program by
// a player who plays well, with the level and gear of a player at the end of
// the third chapter. The guard lunges, shoots and charges only along the side
// of the post it guards, so the player stands on the other side, just out of
// its touch where it turns at the post, and swings whenever it paces near;
// when it walks to its other post the player jumps over it and waits behind
// it until it paces there.
// The same player wins the nightmare fight (the nightmare tables) with
// what the nightmare chapters before it pay for.
#include <gtest/gtest.h>

#include <cmath>

#include "BossFight.h"

namespace ShippedGame {

// Where the hero stands from a post: out of the boss's touch, in its swing's reach.
const float BOSS3_BESIDE = 30.0f;
// Closer than this the walking boss would run into the hero.
const float BOSS3_DANGER = 90.0f;

class Boss3Arena : public BossPlay
{
protected:
    // The stage entered, and its posts read off the map.
    void Enter(bool bNormal)
    {
        ASSERT_NO_FATAL_FAILURE(EnterBossStage(2, bNormal));
        ASSERT_NE(nullptr, MapNode("point1"));
        ASSERT_NE(nullptr, MapNode("point2"));
        m_fPost1 = MapNode("point1")->getPosition().x;
        m_fPost2 = MapNode("point2")->getPosition().x;
    }

    // The player who plays well, one frame's keys.
    HeldKeys PlayWell()
    {
        if (m_Leap.Active())
            return m_Leap.Next(OnTheGround());
        const std::string state = BossState();
        if (state == "gopoint1" || state == "runpoint1")
            m_nPost = 1;
        else if (state == "gopoint2" || state == "runpoint2")
            m_nPost = 2;
        const float fHero = HeroAt().x, fBoss = BossAt().x, fDx = fBoss - fHero;
        const float fPost = m_nPost == 1 ? m_fPost1 : m_fPost2;
        const bool bWalking = state == "gopoint1" || state == "gopoint2";
        const bool bComing = bWalking && (fPost > fBoss) == (fDx < 0.0f);
        const bool bGuardedSide = !bWalking && (m_nPost == 1 ? fHero < fBoss : fHero > fBoss);
        if (bComing || bGuardedSide) {
            if (std::fabs(fDx) < BOSS3_DANGER && OnTheGround()) {
                m_Leap.Start(fDx > 0.0f ? 1 : -1, 16, false);
                return m_Leap.Next(false);
            }
            // A walking boss is waited for; a pacing one is gone up to.
            return bGuardedSide ? HeldKeys::Towards(fDx) : HeldKeys();
        }
        if (bWalking) // behind it, out of its way
            return std::fabs(fDx) < 70.0f ? HeldKeys::Towards(-fDx) : HeldKeys();
        const float fStand = m_nPost == 1 ? m_fPost1 + BOSS3_BESIDE : m_fPost2 - BOSS3_BESIDE;
        if (HeroState() != "attack") {
            if (std::fabs(fHero - fStand) > 5.0f)
                return HeldKeys::Towards(fStand - fHero);
            if (HeroFacesRight() != (fDx > 0.0f))
                return HeldKeys::Towards(fDx);
        }
        HeldKeys keys;
        keys.bAttack = true;
        return keys;
    }

    // It paces left of "point1", guarding the left, and right of "point2", guarding the right.
    float m_fPost1 = 0.0f;
    float m_fPost2 = 0.0f;
    int m_nPost = 1;
    Leap m_Leap;
};

TEST_F(Boss3Arena, boss3_IsBeatenByPlayWithChapterThreeGear)
{
    ASSERT_NO_FATAL_FAILURE(Enter(true));
    const FightResult fight = Fight([this] { return PlayWell(); });
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where();
    RecordProperty("fight", fight.Describe());

    ASSERT_NO_FATAL_FAILURE(TakeTheGem());
    EXPECT_EQ(3, Pages()->GetCurrentPageIndex());
    Exit();
    EXPECT_EQ(BOSS_BEATEN, SavedInt("s26"));
}

// In nightmare the same player beats its harder table with what the nightmare
// chapters before it pay for.
TEST_F(Boss3Arena, boss3_IsBeatenInNightmareByPlayWithChapterThreeGear)
{
    ASSERT_NO_FATAL_FAILURE(Enter(false));
    RecordProperty("hero", HeroDescribed());
    const FightResult fight = Fight([this] { return PlayWell(); });
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where() << "; " << HeroDescribed();
    RecordProperty("fight", fight.Describe());
    ASSERT_NO_FATAL_FAILURE(TakeTheGemAfterANightmareWin(2));
}

} // namespace ShippedGame
