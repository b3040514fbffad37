// The shipped map "map/stage1-1.tmap" (every chapter's first stage) played
// from the stage select to the stage-cleared window through SDL input alone:
// a route of inputs from the spawn point to the key and on to the exit door.
// K clears the monsters; the route itself is the proof that the key and the
// door are within the hero's reach.
#include "PlayedStage.h"

namespace {

using ShippedGame::PlayedStage;
using ShippedGame::SavedGame;

class PlayedMap_stage1_1 : public PlayedStage
{
protected:
    // From the spawn point (x 64) to the door, the key on the way.
    void PlayToTheDoor()
    {
        const Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        ASSERT_TRUE(DefeatEveryMonster()) << Where();
        // The key hangs over the one-way plank at x 320..480: from under it a
        // jump goes up through the plank to the key.
        ASSERT_TRUE(WalkTo(380.0f)) << Where();
        ASSERT_TRUE(Jump()) << Where();
        ASSERT_TRUE(WaitFor([&] { return hero->m_bHasKey; }, 120)) << "the key out of reach: " << Where();
        // On past the mud to the spike pit (x 1408..1504), over it at a run.
        ASSERT_TRUE(WalkTo(1300.0f)) << Where();
        KeyDown(SDL_SCANCODE_D);
        ASSERT_TRUE(WaitFor([] { return HeroAt().x >= 1380.0f; }, 120)) << Where();
        KeyDown(SDL_SCANCODE_SPACE);
        Frames(20);
        KeyUp(SDL_SCANCODE_SPACE);
        const bool bOver = WaitFor([] { return HeroAt().x > 1540.0f; }, 240);
        KeyUp(SDL_SCANCODE_D);
        ASSERT_TRUE(bOver) << Where();
        // At the exit door a swing takes the hero in.
        ASSERT_TRUE(WalkTo(2100.0f)) << "the door out of reach: " << Where();
        TapKey(SDL_SCANCODE_J);
        ASSERT_TRUE(WaitFor([] { return Cleared(); }, 600)) << "the door did not take the hero: " << Where();
    }
};

// The second chapter's first stage: a page swiped to, the map played through,
// the stars saved where the stage select reads them.
TEST_F(PlayedMap_stage1_1, TheSecondChaptersFirstStageIsPlayedFromTheStageSelectToItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(PlayStage(SavedGame::ChaptersCleared(1), 1, 0));
    ASSERT_NO_FATAL_FAILURE(PlayToTheDoor());
    const u32 nStars = Vozurur::HeroData::getInstance()->m_nStageStars;
    EXPECT_GE(nStars, 2u) << "the stage's star and one for leaving no monster alive";

    Exit();
    EXPECT_EQ(int(nStars), ShippedGame::SavedInt("s10"));
    EXPECT_EQ(int(SavedGame::ChaptersCleared(1).Stars() + nStars), ShippedGame::SavedInt("Stars"));
}

} // namespace
