// The tests of the last chapter's boss fight (Boss7Arena.h).
#include <gtest/gtest.h>

#include "Boss7Arena.h"

namespace {

using ShippedGame::Boss7Arena;

TEST_F(Boss7Arena, boss7_IsBeatenByPlayWithChapterSevenGearAndTheEndingLeadsBackToTheTitle)
{
    ASSERT_NO_FATAL_FAILURE(WinTheFight(true));
    ASSERT_NO_FATAL_FAILURE(TakeTheGemToTheEnding(true));
}

// In nightmare the same player beats its harder table with what the nightmare
// chapters before it pay for, and the gem leads to the ending too.
TEST_F(Boss7Arena, boss7_IsBeatenInNightmareByPlayWithChapterSevenGear)
{
    ASSERT_NO_FATAL_FAILURE(WinTheFight(false));
    ASSERT_NO_FATAL_FAILURE(TakeTheGemToTheEnding(false));
}

} // namespace
