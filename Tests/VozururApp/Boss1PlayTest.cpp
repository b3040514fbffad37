// The first chapter's boss (map/boss1.tmap) fought in the shipped program by
// a player who plays well, with the level and gear the first chapter leaves
// (normal, and the nightmare tables with what the nightmare chapter pays
// for): it swings at the walker whenever it stands or patrols within reach,
// and when it sees it wind up a dash towards the hero it jumps over it, so
// the dash runs off the other way. The normal win opens the second chapter.
#include <gtest/gtest.h>

#include <cmath>

#include "Vozurur/Services/voz_LevelTable.h"

#include "BossFight.h"

namespace ShippedGame {

// Closer than this a dash would reach the hero.
const float BOSS1_DANGER = 170.0f;

class Boss1Arena : public BossPlay, public ::testing::WithParamInterface<bool>
{
protected:
    // The player who plays well, one frame's keys, from what it saw.
    HeldKeys PlayWell()
    {
        if (m_Leap.Active())
            return m_Leap.Next(SeenStanding());
        const SeenThing* const boss = BossIn(Seen());
        if (!boss)
            return HeldKeys();
        const std::string& pose = boss->animation;
        const float fDx = boss->at.x - HeroX();
        const bool bFacesHero = boss->bFacesRight == (fDx < 0.0f);
        // Its two wind-ups ("atc1", "atc2") and their dashes.
        const bool bDashing = pose == "atc1" || pose == "atc2" || pose == "attack1" || pose == "attack2";
        // A wind-up or a dash towards the hero: over the boss, which runs on the other way.
        if (bDashing && bFacesHero && std::fabs(fDx) < BOSS1_DANGER && SeenStanding())
            return TakeOff(m_Leap, fDx > 0.0f ? 1 : -1, 16, false);
        return StrikeAt(boss->at.x);
    }

    Leap m_Leap;
};

TEST_P(Boss1Arena, boss1_IsBeatenByPlayWithItsChapterGear)
{
    const bool bNormal = GetParam();
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(0, bNormal));
    RecordProperty("hero", HeroDescribed());
    // Its dashes carry it from wall to wall: a fight of many of its turns.
    const FightResult fight = Fight([this] { return PlayWell(); }, 240 * SECOND);
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where() << "; " << HeroDescribed();
    RecordProperty("fight", fight.Describe());
    if (!bNormal) {
        ASSERT_NO_FATAL_FAILURE(TakeTheGemAfterANightmareWin(0));
        return;
    }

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

INSTANTIATE_TEST_SUITE_P(Modes, Boss1Arena, BothModes(), ModeName);

} // namespace ShippedGame
