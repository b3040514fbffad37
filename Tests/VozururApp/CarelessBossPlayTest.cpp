// A careless player loses to every boss of the first four chapters, normal
// and nightmare: with the level and gear a player brings to the boss
// (ChapterProgress.h) it stands where the stage starts it and swings, and
// the boss wears it down before it can wear the boss down.
#include <gtest/gtest.h>

#include <tuple>

#include "BossFight.h"

namespace ShippedGame {

class CarelessBossPlay : public BossPlay, public ::testing::WithParamInterface<std::tuple<int, bool>>
{
protected:
    // Stands and swings.
    static HeldKeys SwingInPlace()
    {
        HeldKeys keys;
        keys.bAttack = true;
        return keys;
    }
};

TEST_P(CarelessBossPlay, boss_BeatsAPlayerWhoStandsSwinging)
{
    const int nChapter = std::get<0>(GetParam());
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(nChapter, std::get<1>(GetParam())));
    RecordProperty("hero", HeroDescribed());
    const FightResult fight = Fight([] { return SwingInPlace(); }, 120 * SECOND);
    RecordProperty("fight", fight.Describe());
    EXPECT_FALSE(fight.bBossDown) << fight.Describe();
    EXPECT_EQ(0u, fight.nHPLeft) << fight.Describe();
    EXPECT_TRUE(WaitFor([] { return TopWindowName() == "failed"; }, 300)) << Where();
}

INSTANTIATE_TEST_SUITE_P(Bosses, CarelessBossPlay, ::testing::Combine(::testing::Range(0, 4), BothModes()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             return "boss" + std::to_string(std::get<0>(info.param) + 1) +
                                    (std::get<1>(info.param) ? "Normal" : "Nightmare");
                         });

} // namespace ShippedGame
