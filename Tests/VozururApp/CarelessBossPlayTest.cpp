// Every boss beats a careless player, normal and nightmare (CarelessFight.h):
// the hero falls, the stage's failed window comes up, and the boss (or a
// twin) still stands.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "CarelessFight.h"

namespace {

using ShippedGame::CarelessCase;

class CarelessBossPlay : public ShippedGame::CarelessPlay,
                         public ::testing::WithParamInterface<std::tuple<CarelessCase, bool>>
{
};

TEST_P(CarelessBossPlay, BeatsAPlayerWhoStandsStillSwinging)
{
    const CarelessCase& c = std::get<0>(GetParam());
    FightResult fight;
    ASSERT_NO_FATAL_FAILURE(PlayCarelessly(c, std::get<1>(GetParam()), fight));
    const std::string described = fight.Describe() + " (all the bosses' HP " + std::to_string(HPLeft(c.bosses)) + ")";
    RecordProperty("fight", described);
    EXPECT_FALSE(fight.bBossDown) << described;
    EXPECT_EQ(0u, HeroHP()) << described << "; " << Where();
    EXPECT_GT(HPLeft(c.bosses), 0u);
    EXPECT_TRUE(WaitFor([] { return TopWindowName() == "failed"; }, 300)) << Where();
}

INSTANTIATE_TEST_SUITE_P(Bosses, CarelessBossPlay,
                         ::testing::Combine(::testing::ValuesIn(ShippedGame::CARELESS_CASES),
                                            ShippedGame::BothModes()),
                         [](const ::testing::TestParamInfo<std::tuple<CarelessCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Normal" : "Nightmare");
                         });

} // namespace
