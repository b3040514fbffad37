// The fifth chapter's boss stage (map/boss5.tmap) played through input: the
// flier glides to one of three places just over the floor, rests there, shoots
// a volley of arrows at the hero, and then dashes five times through the air
// before it glides on. A player who plays well strikes it while it rests,
// hops over each arrow as it is shot, and stands back by a wall, on the
// floor, while it dashes and glides.
// The same player wins the nightmare fight (the nightmare tables) with
// what the nightmare chapters before it pay for.
#include <gtest/gtest.h>

#include <cmath>

#include "BossFight.h"

namespace {

const int BOSS5_CHAPTER = 4; // the fifth chapter, counted from 0

// A swing's reach: the hero's swing box spans 10 behind its centre to 42 ahead,
// the flier is 32 wide; nearer than 26 the two touch.
const float BOSS5_SWING_DISTANCE = 42.0f;
// The arena's floor runs from 0 to 448; by either wall the floor is out of
// the way of every dash and glide.
const float BOSS5_LEFT_SHELTER = 20.0f;
const float BOSS5_RIGHT_SHELTER = 428.0f;
// Seconds into its 5 s wind-up before the dashes when the player steps back.
const float BOSS5_STEP_BACK = 3.5f;
// Frames of a hop over an arrow, from the press to the landing.
const int BOSS5_HOP_FRAMES = 50;

class Boss5Arena : public ShippedGame::BossPlay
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
        ShippedGame::HeldKeys keys;
        // An arrow shot: a hop the moment it leaves the bow lets it pass under.
        const int nArrows = ArrowsInFlight();
        const bool bNewArrow = nArrows > m_nArrows;
        m_nArrows = nArrows;
        if (m_nHopFrames > 0) {
            --m_nHopFrames;
            keys.bJump = m_nHopFrames > BOSS5_HOP_FRAMES - 3;
            return keys;
        }
        if (bNewArrow && OnTheGround()) {
            m_nHopFrames = BOSS5_HOP_FRAMES;
            keys.bJump = true;
            return keys;
        }
        const bool bResting = state == "beforeattack" || state == "attack" ||
                              (state == "beforeattack1" && t < BOSS5_STEP_BACK);
        if (!bResting || boss.y > 40.0f) {
            // Back to the wall on the hero's side, out of the way of what comes.
            if (state != "attack1" && state != "gopoint")
                m_fShelter = dx < 0.0f ? BOSS5_LEFT_SHELTER : BOSS5_RIGHT_SHELTER;
            return HeroState() == "attack" ? keys : KeysTowards(m_fShelter, 6.0f);
        }
        // A swing's length from it on the hero's side (the other side when a wall is in the way), facing it.
        float fSide = dx > 0.0f ? 1.0f : -1.0f;
        const float fSpot = boss.x + fSide * BOSS5_SWING_DISTANCE;
        if (fSpot < 12.0f || fSpot > 436.0f)
            fSide = -fSide;
        const float fTarget = boss.x + fSide * BOSS5_SWING_DISTANCE;
        if (HeroState() == "attack")
            return keys;
        if (std::fabs(hero.x - fTarget) > 8.0f)
            return KeysTowards(fTarget, 5.0f);
        const bool bFacesBoss = HeroFacesRight() == (dx < 0.0f);
        if (!bFacesBoss) {
            keys.bRight = dx < 0.0f;
            keys.bLeft = dx > 0.0f;
            return keys;
        }
        keys.bAttack = std::fabs(dx) > 26.0f && std::fabs(dx) < 56.0f;
        return keys;
    }

    // The boss's arrows in the air.
    int ArrowsInFlight()
    {
        ShotsInFlight(m_Shots);
        return int(m_Shots.size());
    }

    float m_fShelter = BOSS5_LEFT_SHELTER;
    int m_nArrows = 0;
    int m_nHopFrames = 0;
};

TEST_F(Boss5Arena, boss5_IsBeatenByPlayWithChapterFiveGear)
{
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(BOSS5_CHAPTER, true));
    const FightResult fight = Fight([this] { return PlayWell(); }, 120 * SECOND);
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where();
    RecordProperty("fight", fight.Describe());
    ASSERT_NO_FATAL_FAILURE(TakeTheGem());
    EXPECT_EQ(BOSS5_CHAPTER + 1, Pages()->GetCurrentPageIndex());
    Exit();
    EXPECT_EQ(ShippedGame::BOSS_BEATEN, ShippedGame::SavedInt("s46"));
}

// In nightmare the same player beats its harder table with what the nightmare
// chapters before it pay for.
TEST_F(Boss5Arena, boss5_IsBeatenInNightmareByPlayWithChapterFiveGear)
{
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(BOSS5_CHAPTER, false));
    RecordProperty("hero", HeroDescribed());
    const FightResult fight = Fight([this] { return PlayWell(); }, 120 * SECOND);
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where() << "; " << HeroDescribed();
    RecordProperty("fight", fight.Describe());
    ASSERT_NO_FATAL_FAILURE(TakeTheGemAfterANightmareWin(4));
}

} // namespace
