// The first chapter's boss (map/boss1.tmap) fought in the shipped program by
// a player who plays well, with the level and gear the first chapter leaves:
// it swings at the walker whenever it stands or patrols within reach, and
// jumps over it when it winds up for a dash towards the hero, so the dash runs
// off the other way. The win opens the second chapter.
// The same player wins the nightmare fight (the nightmare tables) with
// what the nightmare chapters before it pay for.
#include <gtest/gtest.h>

#include <cmath>

#include "Vozurur/Services/voz_LevelTable.h"

#include "BossFight.h"

namespace ShippedGame {

// Closer than this a dash would reach the hero.
const float BOSS1_DANGER = 170.0f;

class Boss1Arena : public BossPlay
{
protected:
    // The player who plays well, one frame's keys.
    HeldKeys PlayWell()
    {
        if (m_Leap.Active())
            return m_Leap.Next(OnTheGround());
        const std::string state = BossState();
        const float fDx = BossAt().x - HeroAt().x;
        const bool bDashing =
            state == "beforeattack" || state == "beforeattack1" || state == "attack" || state == "attack1";
        // A wind-up or a dash towards the hero: over the boss, which runs on the other way.
        if (bDashing && BossFacesHero() && std::fabs(fDx) < BOSS1_DANGER && OnTheGround()) {
            m_Leap.Start(fDx > 0.0f ? 1 : -1, 16, false);
            return m_Leap.Next(false);
        }
        return StrikeAt(BossAt().x);
    }

    Leap m_Leap;
};

TEST_F(Boss1Arena, boss1_IsBeatenByPlayWithChapterOneGearAndOpensChapterTwo)
{
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(0, true));
    const FightResult fight = Fight([this] { return PlayWell(); });
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where();
    RecordProperty("fight", fight.Describe());

    // The gem, the victory, and the stage select turned to the second chapter.
    ASSERT_NO_FATAL_FAILURE(TakeTheGem());
    EXPECT_EQ(1, Pages()->GetCurrentPageIndex());
    // Its first stage is open: a tap starts it.
    Frames(30);
    Core::FuiControl* const first = PageButton(1, "level1");
    ASSERT_NE(nullptr, first);
    Tap(CentreOf(first));
    ASSERT_TRUE(WaitFor([] { return TopWindowName() == "game" && Hero(); })) << "the second chapter's first stage";
    EXPECT_EQ(1, Vozurur::LevelTable::getInstance()->m_nChapter);
    EXPECT_EQ(0, Vozurur::LevelTable::getInstance()->m_nStage);

    // The win is in the saved game once the program has ended.
    Exit();
    EXPECT_EQ(BOSS_BEATEN, SavedInt("s06"));
    EXPECT_EQ(1, SavedInt("currentpage"));
}

// In nightmare the same player beats its harder table with what the first
// nightmare chapter pays for.
TEST_F(Boss1Arena, boss1_IsBeatenInNightmareByPlayWithChapterOneGear)
{
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(0, false));
    RecordProperty("hero", HeroDescribed());
    // Its greater HP takes the player 60 to 110 s of the boss's turns to wear down.
    const FightResult fight = Fight([this] { return PlayWell(); }, 180 * SECOND);
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where() << "; " << HeroDescribed();
    RecordProperty("fight", fight.Describe());
    ASSERT_NO_FATAL_FAILURE(TakeTheGemAfterANightmareWin(0));
}

} // namespace ShippedGame
