// The bosses of the fifth to the last chapter each beat a careless player: one
// who stands where the boss stage starts it and swings, with the gear a player
// brings to the chapter (ChapterProgress.h). The hero falls, the stage's
// failed window comes up, and the boss (or a twin) still stands.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BossFight.h"

namespace {

struct CarelessCase
{
    const char* name;
    int nChapter;                   // from 0
    std::vector<const char*> bosses; // the map's bosses, all of which must fall for a win
};

void PrintTo(const CarelessCase& c, std::ostream* os)
{
    *os << c.name;
}

const CarelessCase CARELESS_CASES[] = {
    {"boss5", 4, {"boss"}},
    {"boss6", 5, {"boss1", "boss2"}},
    {"boss7", 6, {"boss"}},
};

class CarelessBossPlay : public ShippedGame::BossPlay, public ::testing::WithParamInterface<CarelessCase>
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
};

TEST_P(CarelessBossPlay, BeatsAPlayerWhoStandsStillSwinging)
{
    const CarelessCase& c = GetParam();
    if (c.bosses.size() == 2)
        ASSERT_NO_FATAL_FAILURE(EnterBossStage(c.nChapter, true, {c.bosses[0], c.bosses[1]}));
    else
        ASSERT_NO_FATAL_FAILURE(EnterBossStage(c.nChapter, true, {c.bosses[0]}));
    const auto swingInPlace = [] {
        ShippedGame::HeldKeys keys;
        keys.bAttack = true;
        return keys;
    };
    const auto allDown = [&c] { return HPLeft(c.bosses) == 0; };
    const FightResult fight = Fight(swingInPlace, 180 * SECOND, allDown);
    const std::string described = fight.Describe() + " (all the bosses' HP " + std::to_string(HPLeft(c.bosses)) + ")";
    RecordProperty("fight", described);
    EXPECT_FALSE(fight.bBossDown) << described;
    EXPECT_EQ(0u, HeroHP()) << described << "; " << Where();
    EXPECT_GT(HPLeft(c.bosses), 0u);
    EXPECT_TRUE(FramesUntil([] { return TopWindowName() == "failed"; }, 300)) << Where();
}

INSTANTIATE_TEST_SUITE_P(FifthToLastChapter, CarelessBossPlay, ::testing::ValuesIn(CARELESS_CASES),
                         [](const ::testing::TestParamInfo<CarelessCase>& info) { return std::string(info.param.name); });

} // namespace
