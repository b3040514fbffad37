// The shipped ordinary maps fought through to the stage-cleared window by
// SDL input alone, each in chapter 1 normal with the hero a player has on
// reaching it and in chapter 7 nightmare with the hero of chapter 6's boss
// door: every monster on the way fought, the chests and jars broken, the key
// taken, the door. Chapter 1's first stage is reached as a new game reaches
// it, from the title and the intro.
#include <ostream>

#include "ShippedWays.h"
#include "StageFight.h"

namespace {

using ShippedGame::StageCase;
using ShippedGame::StageFight;
using ShippedGame::StageWay;
using ShippedGame::STAGE1_1;
using ShippedGame::STAGE_HILLS;
using ShippedGame::STAGE_TOWER;

struct MapCase
{
    const StageWay* way;
    StageCase stage;
};
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.stage.what; }

class PlayedMap : public StageFight, public ::testing::WithParamInterface<MapCase>
{
};

TEST_P(PlayedMap, IsFoughtToItsDoorAndOpensTheNextStage)
{
    FightThrough(*GetParam().way, GetParam().stage);
}

const MapCase MAP_CASES[] = {
    {&STAGE1_1, {"stage1_1_ChapterOneNormal", 0, 0, true, true}},
    {&STAGE1_1, {"stage1_1_ChapterSevenNightmare", 6, 0, false}},
    {&STAGE_HILLS, {"stage_hills_ChapterOneNormal", 0, 1, true}},
    {&STAGE_HILLS, {"stage_hills_ChapterSevenNightmare", 6, 1, false}},
    {&STAGE_TOWER, {"stage_tower_ChapterOneNormal", 0, 2, true}},
    {&STAGE_TOWER, {"stage_tower_ChapterSevenNightmare", 6, 2, false}},
};
INSTANTIATE_TEST_SUITE_P(Stages, PlayedMap, ::testing::ValuesIn(MAP_CASES),
                         [](const ::testing::TestParamInfo<MapCase>& info) { return info.param.stage.what; });

} // namespace
