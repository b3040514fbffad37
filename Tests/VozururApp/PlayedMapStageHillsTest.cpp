// The shipped map "map/stage-hills.tmap" (every chapter's stages 2 and 5)
// played from the stage select to the stage-cleared window through SDL input
// alone, in nightmare: up the step, through the plank to the key over the
// spike pit, down, up the ledge, over the second pit by its plank, to the
// door. K clears the monsters; the route itself is the proof that the key and
// the door are within the hero's reach.
#include "PlayedStage.h"

namespace {

using ShippedGame::PlayedStage;
using ShippedGame::SavedGame;

class PlayedMap_stage_hills : public PlayedStage
{
protected:
    // From the spawn point (x 64) to the door.
    void PlayToTheDoor()
    {
        const Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        ASSERT_TRUE(DefeatEveryMonster()) << Where();
        // Up the step (x 640..960, height 64) at a run.
        ASSERT_TRUE(WalkTo(580.0f)) << Where();
        ASSERT_TRUE(Jump(20, +1)) << Where();
        ASSERT_GE(HeroAt().y, 60.0f) << "not up the step: " << Where();
        // The plank over the spike pit (x 896..1152, height 192) overlaps the
        // step's end: a jump from there goes up through it; the key hangs over it.
        ASSERT_TRUE(WalkTo(920.0f)) << Where();
        ASSERT_TRUE(Jump()) << Where();
        ASSERT_GE(HeroAt().y, 188.0f) << "not up on the plank: " << Where();
        ASSERT_TRUE(WalkTo(1024.0f)) << Where();
        ASSERT_TRUE(WaitFor([&] { return hero->m_bHasKey; }, 120)) << "the key out of reach: " << Where();
        // Off the plank's end past the pit, then up the ledge (x 1600..1920, height 96).
        ASSERT_TRUE(WalkTo(1200.0f)) << Where();
        ASSERT_TRUE(WaitFor([] { return OnTheGround(); }, 120)) << Where();
        ASSERT_TRUE(WalkTo(1540.0f)) << Where();
        ASSERT_TRUE(Jump(20, +1)) << Where();
        ASSERT_GE(HeroAt().y, 92.0f) << "not up the ledge: " << Where();
        // Down into the mud; from it up through the plank over the second pit
        // (x 2048..2272, height 160) and off its far end.
        ASSERT_TRUE(WalkTo(2080.0f)) << Where();
        ASSERT_TRUE(WaitFor([] { return OnTheGround(); }, 120)) << Where();
        ASSERT_TRUE(Jump()) << Where();
        ASSERT_GE(HeroAt().y, 156.0f) << "not up on the second plank: " << Where();
        ASSERT_TRUE(WalkTo(2300.0f)) << Where();
        // At the exit door a swing takes the hero in.
        ASSERT_TRUE(WalkTo(2720.0f)) << "the door out of reach: " << Where();
        TapKey(SDL_SCANCODE_J);
        ASSERT_TRUE(WaitFor([] { return Cleared(); }, 600)) << "the door did not take the hero: " << Where();
    }
};

// The third chapter's second stage in nightmare (the nightmare look of the
// stage select over the normal one): played to its end, its stars saved.
TEST_F(PlayedMap_stage_hills, TheThirdChaptersSecondStageInNightmareIsPlayedToItsEnd)
{
    SavedGame game = SavedGame::ChaptersCleared(2);
    game.bNormal = false;
    game.SetStage(2, 0, 1);
    ASSERT_NO_FATAL_FAILURE(PlayStage(game, 2, 1));
    ASSERT_NO_FATAL_FAILURE(PlayToTheDoor());
    const u32 nStars = Vozurur::HeroData::getInstance()->m_nStageStars;
    EXPECT_GE(nStars, 2u) << "the stage's star and one for leaving no monster alive";

    Exit();
    EXPECT_EQ(int(nStars), ShippedGame::SavedInt("s21"));
    EXPECT_EQ(int(game.Stars() + nStars), ShippedGame::SavedInt("Stars"));
    EXPECT_FALSE(ShippedGame::SavedBool("normal", true)) << "still nightmare";
}

} // namespace
