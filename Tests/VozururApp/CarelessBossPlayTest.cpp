// Every boss beats a careless player, normal and nightmare: with the level
// and gear a player brings to the boss (ChapterProgress.h) it stands where
// the stage starts it and swings. The hero falls, the stage's failed window
// comes up, and the boss (or a twin) still stands.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "BossFight.h"

namespace {

struct CarelessCase
{
    const char* name;
    int nChapter;                    // from 0
    std::vector<const char*> bosses; // the map's bosses, all of which must fall for a win
};

void PrintTo(const CarelessCase& c, std::ostream* os)
{
    *os << c.name;
}

const CarelessCase CARELESS_CASES[] = {
    {"boss1", 0, {"boss"}}, {"boss2", 1, {"boss"}},           {"boss3", 2, {"boss"}}, {"boss4", 3, {"boss"}},
    {"boss5", 4, {"boss"}}, {"boss6", 5, {"boss1", "boss2"}}, {"boss7", 6, {"boss"}},
};

class CarelessBossPlay : public ShippedGame::BossPlay,
                         public ::testing::WithParamInterface<std::tuple<CarelessCase, bool>>
{
protected:
    static u32 HPLeft(const std::vector<const char*>& bosses)
    {
        u32 nHP = 0;
        for (const char* const name : bosses)
            if (const Vozurur::Boss* const boss = BossNamed(name))
                nHP += boss->getHP();
        return nHP;
    }
    // Stands and swings.
    static ShippedGame::HeldKeys SwingInPlace()
    {
        ShippedGame::HeldKeys keys;
        keys.bAttack = true;
        return keys;
    }
};

TEST_P(CarelessBossPlay, BeatsAPlayerWhoStandsStillSwinging)
{
    const CarelessCase& c = std::get<0>(GetParam());
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(c.nChapter, std::get<1>(GetParam()), c.bosses));
    RecordProperty("hero", HeroDescribed());
    const auto allDown = [&c] { return HPLeft(c.bosses) == 0; };
    const FightResult fight = Fight([] { return SwingInPlace(); }, 180 * SECOND, allDown);
    const std::string described = fight.Describe() + " (all the bosses' HP " + std::to_string(HPLeft(c.bosses)) + ")";
    RecordProperty("fight", described);
    EXPECT_FALSE(fight.bBossDown) << described;
    EXPECT_EQ(0u, HeroHP()) << described << "; " << Where();
    EXPECT_GT(HPLeft(c.bosses), 0u);
    EXPECT_TRUE(WaitFor([] { return TopWindowName() == "failed"; }, 300)) << Where();
}

INSTANTIATE_TEST_SUITE_P(Bosses, CarelessBossPlay,
                         ::testing::Combine(::testing::ValuesIn(CARELESS_CASES), ShippedGame::BothModes()),
                         [](const ::testing::TestParamInfo<std::tuple<CarelessCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Normal" : "Nightmare");
                         });

} // namespace
