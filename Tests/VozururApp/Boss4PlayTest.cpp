// The fourth chapter's boss stage (map/boss4.tmap) played through input: the
// brute patrols, charges a hero standing in front of it, and at each end of
// its patrol turns, throws, rises and sprints back. A player who plays well
// stays behind it, hits it from there and while it turns, and jumps over its
// charges and sprints; one who stands in its way swinging loses.
#include <gtest/gtest.h>

#include <cmath>

#include "BossArenaPlay.h"

namespace {


const int BOSS4_CHAPTER = 3; // the fourth chapter, counted from 0

// A swing's reach: the hero's swing box spans 10 to 42 units ahead of its
// centre, the brute is 36 wide; nearer than 28 the two touch.
const float BOSS4_SWING_DISTANCE = 44.0f;
// Behind a brute walking away the swing starts nearer: it walks on 27 units
// before the swing lands.
const float BOSS4_CHASE_DISTANCE = 32.0f;
// Frames of a hop, from the press to well after landing.
const int BOSS4_HOP_FRAMES = 56;

class Boss4Arena : public ShippedGame::BossArena
{
protected:
    // The player who plays well, one frame's keys.
    ShippedGame::HeldKeys PlayWell()
    {
        const Math::Vector3 hero = HeroAt();
        const Math::Vector3 boss = BossAt();
        const std::string state = BossState();
        const float t = BossStateTime();
        const float dx = hero.x - boss.x;
        const bool bBossFacesRight = Boss()->getFacing() == 1;
        const bool bInFront = bBossFacesRight ? dx > 0.0f : dx < 0.0f;
        const bool bBossWalks = state == "run" || state == "stop";

        ShippedGame::HeldKeys keys;
        // A short hop (the jump held briefly: it rises about 115, under the
        // planks) clears the brute, which runs on beneath.
        if (m_nJumpFrames > 0) {
            --m_nJumpFrames;
            keys.bJump = m_nJumpFrames > BOSS4_HOP_FRAMES - 5;
            return keys;
        }
        const bool bOnGround = OnTheGround() && HeroState() != "jump";
        // Its charges and its sprint run at the hero in front of it: hop just
        // before they start (a hop in the middle of a swing goes higher still).
        const bool bChargeComing = state == "beforeattack1" && bInFront && t > 0.35f;
        const bool bSprintComing = state == "beforeattack3" && bInFront && std::fabs(dx) < 100.0f && t > 0.3f;
        const bool bRushing = (state == "attack1" || state == "attack3") && bInFront && std::fabs(dx) < 90.0f;
        if ((bChargeComing || bSprintComing || bRushing) && bOnGround) {
            m_nJumpFrames = BOSS4_HOP_FRAMES;
            keys.bJump = true;
            return keys;
        }
        // In front of it while it comes on: stand, and swing when it is near.
        const bool bComing = bBossWalks || state == "beforeattack1" || state == "attack1" || state == "attack3";
        if (bInFront && bComing) {
            const bool bNear = std::fabs(dx) > 28.0f && std::fabs(dx) < 56.0f && std::fabs(boss.y - hero.y) < 30.0f;
            const bool bEarly = state == "run" || (state == "beforeattack1" && t < 0.1f);
            if (HeroFacesRight() != (dx < 0.0f) && HeroState() != "attack" && bOnGround) {
                keys.bRight = dx < 0.0f;
                keys.bLeft = dx > 0.0f;
                return keys;
            }
            keys.bAttack = bNear && bEarly && HeroState() != "attack" && bOnGround;
            return keys;
        }

        // Behind it while it walks: close in and swing on the move; by it while
        // it stands: a swing's length off, facing it.
        const float fSide = dx > 0.0f ? 1.0f : -1.0f;
        const bool bMovesAway = bBossWalks || state == "attack1" || state == "attack3";
        const float fGap = bMovesAway ? BOSS4_CHASE_DISTANCE : BOSS4_SWING_DISTANCE;
        const float fSpot = boss.x + fSide * fGap;
        const bool bLevel = std::fabs(boss.y - hero.y) < 30.0f;
        const bool bFacesBoss = HeroFacesRight() == (dx < 0.0f);
        if (HeroState() == "attack") {
            // The swing goes on; keep up with a brute walking away.
            keys.bAttack = false;
            keys.bRight = bMovesAway && dx < 0.0f;
            keys.bLeft = bMovesAway && dx > 0.0f;
            return keys;
        }
        if (std::fabs(hero.x - fSpot) > 8.0f)
            return KeysTowards(fSpot, 4.0f);
        if (!bFacesBoss) {
            keys.bRight = dx < 0.0f;
            keys.bLeft = dx > 0.0f;
            return keys;
        }
        keys.bAttack = bLevel && std::fabs(dx) > 28.0f && std::fabs(dx) < 56.0f;
        return keys;
    }

    // The careless player: stands where the stage starts it and swings.
    ShippedGame::HeldKeys SwingInPlace()
    {
        ShippedGame::HeldKeys keys;
        keys.bAttack = true;
        return keys;
    }

    int m_nJumpFrames = 0;
    bool m_bJumpRight = false;
};

TEST_F(Boss4Arena, boss4_IsBeatenByPlayWithChapterFourGear)
{
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(BOSS4_CHAPTER, true));
    const bool bWon = Fight([this] { return PlayWell(); }, 60 * 120);
    RecordProperty("fight_seconds", m_nFightFrames / 60);
    RecordProperty("hero_hp_left", int(HeroHP()));
    ASSERT_TRUE(bWon) << FightWhere();
    ASSERT_NO_FATAL_FAILURE(TakeTheGemAndLeave(BOSS4_CHAPTER));
}

TEST_F(Boss4Arena, boss4_BeatsAPlayerWhoStandsInItsWaySwinging)
{
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(BOSS4_CHAPTER, true));
    EXPECT_FALSE(Fight([this] { return SwingInPlace(); }, 60 * 120)) << FightWhere();
    EXPECT_EQ(0u, HeroHP()) << FightWhere();
    EXPECT_GT(BossHP(), 0u);
    EXPECT_TRUE(FramesUntil([] { return TopWindowName() == "failed"; }, 300)) << FightWhere();
}

} // namespace
