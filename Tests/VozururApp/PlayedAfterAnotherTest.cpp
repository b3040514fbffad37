// A played test plays the same game whatever ran before it in its process:
// each launch of the program starts as a fresh process seeded with the
// test's seed does (the clock, the generators, no order from an address).
// A fight played, then another fight, then the first again, all in one
// process, gives the same game the second time as the first, frame by frame
// (FrameRecord.h: the hero's, the bosses' and every creature's places, states
// and hit points, and where the generator stands). Each play runs in a
// fixture of its own (its own documents and bundle folders) for the first
// 40 s of its fight: a launch that inherits the clock of the one before
// already draws differently within them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Boss6Arena.h"
#include "Boss7Arena.h"
#include "CarelessFight.h"
#include "FrameRecord.h"
#include "ShippedWays.h"
#include "StageFight.h"
#include "TestSupport/ScopedEnv.h"
#include "TestSupport/TempFolders.h"

// A namespace of its own: its names share a unity batch with other tests' files.
namespace PlayedAfterAnotherCases {

using ShippedGame::FrameRecord;

// The frames of each fight played (and of the one between), recorded and compared.
const int WINDOW = 40 * 60;

// A fight of a played test's fixture, played in a fixture of its own: the
// program started over a fresh documents folder, the fight played for at
// most nFrames, every frame the program ran recorded, the program ended.
template <class Arena> class Recorded : public Arena
{
public:
    FrameRecord Play(int nFrames)
    {
        FrameRecord record;
        this->m_FrameWatch = [&record] { record.Watch(); };
        this->SetUp();
        if (!::testing::Test::HasFatalFailure())
            PlayFor(nFrames);
        this->TearDown();
        this->m_FrameWatch = nullptr;
        return record;
    }

protected:
    virtual void PlayFor(int nFrames) = 0;

private:
    void TestBody() override {}
};

struct Boss6Nightmare : Recorded<ShippedGame::Boss6Arena>
{
    void PlayFor(int nFrames) override
    {
        FightResult fight;
        PlayTheFight(false, fight, nFrames);
    }
};

struct Boss7Nightmare : Recorded<ShippedGame::Boss7Arena>
{
    void PlayFor(int nFrames) override
    {
        FightResult fight;
        PlayTheFight(false, fight, nFrames);
    }
};

template <int BOSS, bool NORMAL> struct Careless : Recorded<ShippedGame::CarelessPlay>
{
    void PlayFor(int nFrames) override
    {
        FightResult fight;
        PlayCarelessly(ShippedGame::CARELESS_CASES[BOSS - 1], NORMAL, fight, nFrames);
    }
};

struct TowerChapterSevenNightmare : Recorded<ShippedGame::StageFight>
{
    void PlayFor(int nFrames) override
    {
        const ShippedGame::StageCase stage = {"stage_tower_ChapterSevenNightmare", 6, 2, false};
        ASSERT_NO_FATAL_FAILURE(PlayStage(stage.Reaching(), stage.nChapter, stage.nStage));
        PlayTheWay(ShippedGame::STAGE_TOWER, stage.bNormal, nFrames);
    }
};

// The fight played with documents and bundle folders of its own, as a test
// of its own has them.
template <class Fight> FrameRecord Played(int nFrames)
{
    const TestSupport::TempFolder documents("docs");
    const TestSupport::TempFolder bundle("bundle");
    const TestSupport::ScopedEnv documentsDir("ENGINE_DOCUMENTS_DIR", documents.path().c_str());
    const TestSupport::ScopedEnv bundleDir("ENGINE_BUNDLE_DIR", bundle.path().c_str());
    Fight fight;
    return fight.Play(nFrames);
}

struct PairCase
{
    const char* name;
    FrameRecord (*before)(int nFrames); // the fight played in between
    FrameRecord (*fight)(int nFrames);  // the fight played twice
};
std::ostream& operator<<(std::ostream& os, const PairCase& c)
{
    return os << c.name;
}

const PairCase PAIR_CASES[] = {
    {"boss7NightmareAfterBoss6Nightmare", &Played<Boss6Nightmare>, &Played<Boss7Nightmare>},
    {"carelessBoss7NormalAfterCarelessBoss6Nightmare", &Played<Careless<6, false>>, &Played<Careless<7, true>>},
    {"towerChapterSevenNightmareAfterBoss7Nightmare", &Played<Boss7Nightmare>, &Played<TowerChapterSevenNightmare>},
};

class PlayedAfterAnother : public ::testing::TestWithParam<PairCase>
{
};

TEST_P(PlayedAfterAnother, PlaysTheSameGameFrameByFrame)
{
    const PairCase& c = GetParam();
    const FrameRecord first = c.fight(WINDOW);
    ASSERT_FALSE(HasFatalFailure());
    c.before(WINDOW);
    ASSERT_FALSE(HasFatalFailure());
    const FrameRecord again = c.fight(WINDOW);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(first.Size(), 0u);
    EXPECT_EQ(first.Size(), again.Size());
    EXPECT_EQ("", FrameRecord::FirstDifference(again, first, std::max(first.Size(), again.Size())))
        << "played again after another fight";
}

INSTANTIATE_TEST_SUITE_P(Pairs, PlayedAfterAnother, ::testing::ValuesIn(PAIR_CASES),
                         [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

} // namespace PlayedAfterAnotherCases
