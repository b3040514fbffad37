// The tests of the sixth chapter's boss fight (Boss6Arena.h).
#include <gtest/gtest.h>

#include "Boss6Arena.h"

namespace {

using ShippedGame::Boss6Arena;

TEST_F(Boss6Arena, boss6_BothTwinsAreBeatenByPlayWithChapterSixGear)
{
    ASSERT_NO_FATAL_FAILURE(WinTheFight(true));
    ASSERT_NO_FATAL_FAILURE(TakeTheGem());
    Exit();
    EXPECT_EQ(ShippedGame::BOSS_BEATEN, ShippedGame::SavedInt("s56"));
}

// In nightmare the same player beats its harder table with what the nightmare
// chapters before it pay for.
TEST_F(Boss6Arena, boss6_IsBeatenInNightmareByPlayWithChapterSixGear)
{
    ASSERT_NO_FATAL_FAILURE(WinTheFight(false));
    ASSERT_NO_FATAL_FAILURE(TakeTheGemAfterANightmareWin(ShippedGame::BOSS6_CHAPTER));
}

} // namespace
