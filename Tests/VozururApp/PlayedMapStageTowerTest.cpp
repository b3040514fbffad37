// The shipped map "map/stage-tower.tmap" (every chapter's stages 3, 4 and 6)
// played from the stage select to the stage-cleared window through SDL input
// alone: climbed plank by plank with the hero's real jump, the key taken at the
// left end of the fifth plank, the lift ridden to the top floor and its door.
// K clears the monsters; the route itself is the proof that the key and the
// door are within the hero's reach.
#include "PlayedStage.h"

namespace {

using ShippedGame::PlayedStage;
using ShippedGame::SavedGame;

class PlayedMap_stage_tower : public PlayedStage
{
protected:
    // A jump straight up from where the hero stands, through the one-way
    // plank above, onto it: false when it does not land that high.
    bool ClimbTo(float fPlankY)
    {
        return Jump(20) && HeroAt().y >= fPlankY - 4.0f;
    }

    // From the spawn point (x 64 on the ground) to the door on the top floor.
    void PlayToTheDoor()
    {
        const Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        ASSERT_TRUE(DefeatEveryMonster()) << Where();
        // Up the zigzag: each plank overlaps the next one up, where the hero jumps.
        const struct
        {
            float fX;      // where it overlaps the plank above
            float fAbove;  // the height of the plank above
        } steps[] = {{448.0f, 160.0f}, {448.0f, 288.0f}, {512.0f, 416.0f}, {512.0f, 544.0f}, {512.0f, 672.0f}};
        for (const auto& step : steps) {
            ASSERT_TRUE(WalkTo(step.fX)) << Where();
            ASSERT_TRUE(ClimbTo(step.fAbove)) << "no way up to the plank at height " << step.fAbove << ": " << Where();
        }
        // The key at the left end of the fifth plank.
        ASSERT_TRUE(WalkTo(128.0f)) << Where();
        ASSERT_TRUE(WaitFor([&] { return hero->m_bHasKey; }, 120)) << "the key out of reach: " << Where();
        // Off the fifth plank's right end down to the fourth, along it to its
        // end, where the lift comes up from under the plank and carries the
        // hero to the top floor.
        ASSERT_TRUE(WalkTo(600.0f)) << Where();
        ASSERT_TRUE(WaitFor([] { return OnTheGround(); }, 120)) << Where();
        ASSERT_GE(HeroAt().y, 540.0f) << "fell past the fourth plank: " << Where();
        ASSERT_TRUE(WalkTo(920.0f)) << Where();
        ASSERT_TRUE(WaitFor([] { return HeroAt().y >= 766.0f && OnTheGround(); }, 600))
            << "the lift did not carry the hero up: " << Where();
        // Onto the top floor and to the door; a swing takes the hero in.
        ASSERT_TRUE(WalkTo(1184.0f)) << "the door out of reach: " << Where();
        TapKey(SDL_SCANCODE_J);
        ASSERT_TRUE(WaitFor([] { return Cleared(); }, 600)) << "the door did not take the hero: " << Where();
    }
};

// The first chapter's third stage, the first the tower hosts: played to its
// end, its stars saved, and the fourth stage open on the next stage select.
TEST_F(PlayedMap_stage_tower, TheFirstChaptersThirdStageIsClimbedToItsDoorAndOpensTheFourth)
{
    SavedGame game;
    game.SetStage(0, 0, 3).SetStage(0, 1, 2);
    ASSERT_NO_FATAL_FAILURE(PlayStage(game, 0, 2));
    EXPECT_FALSE(PageButton(0, "level4")) << "the stage select is gone while the stage plays";
    ASSERT_NO_FATAL_FAILURE(PlayToTheDoor());
    const u32 nStars = Vozurur::HeroData::getInstance()->m_nStageStars;
    EXPECT_GE(nStars, 2u) << "the stage's star and one for leaving no monster alive";

    // "next" leads back to a new stage select, where the fourth stage is open.
    Frames(60);
    ASSERT_NO_FATAL_FAILURE(TapClearedButton("next"));
    ASSERT_TRUE(WaitFor([] { return StageSelect() && PageButton(0, "level4"); })) << "the stage select";
    Frames(30);
    EXPECT_TRUE(PageButton(0, "level4")->IsEnabled());
    EXPECT_FALSE(PageButton(0, "level5")->IsEnabled());

    Exit();
    EXPECT_EQ(int(nStars), ShippedGame::SavedInt("s02"));
    EXPECT_EQ(int(game.Stars() + nStars), ShippedGame::SavedInt("Stars"));
}

} // namespace
