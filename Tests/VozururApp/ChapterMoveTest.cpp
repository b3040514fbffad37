// The stage select after a chapter's boss is beaten for the first time: it
// comes up on the next chapter and keeps it, so reopening it from the town
// finds the next chapter again, and the saved game says so once the program
// has ended.
//
// The boss is defeated with the tester's key K: this test proves where the
// stage select goes after the win, not the fight, which the boss fight tests
// play by input alone.
#include "ChapterProgress.h"
#include "PlayedStage.h"

namespace {

using ShippedGame::PlayedStage;
using ShippedGame::SavedGame;

class ChapterMove : public PlayedStage
{
protected:
    // Where the beaten boss leaves its gem: a point of the stage's object layer.
    static Core::Node* GemPlace()
    {
        const Vozurur::Player* const hero = Hero();
        const Core::Node* const node = hero ? dynamic_cast<Core::Node*>(hero->getOwner()) : nullptr;
        const Core::Node* const layer = node ? node->getParentNode() : nullptr;
        return layer ? layer->getChild(Utils::String("gem")) : nullptr;
    }

    void BeatTheBossAndComeBack(int nChapter, bool bNormal);
};

// A chapter's boss, its page swiped to from the first.
void ChapterMove::BeatTheBossAndComeBack(int nChapter, bool bNormal)
{
    SavedGame game = ShippedGame::ProgressAtBoss(nChapter, bNormal).AtTheBoss();
    game.nCurrentPage = 0;
    ASSERT_NO_FATAL_FAILURE(PlayStage(game, nChapter, ShippedGame::BOSS_STAGE));

    // A boss is no counted monster (and a boss map spawns none, so the count
    // is whatever the stage played before left): the gem, which comes after the
    // boss's death, says the key did its work. The hero walks over to where it shows.
    TapKey(SDL_SCANCODE_K);
    Core::Node* gem = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (gem = GemPlace()) != nullptr; })) << "no gem: " << Where();
    ASSERT_TRUE(WalkTo(gem->getPosition().x) || std::fabs(HeroAt().x - gem->getPosition().x) < 48.0f) << Where();
    // It hangs at the height of a jump. Taken, it ends the stage, and the
    // stage select comes up, on the next chapter.
    const auto backAtTheStageSelect = [] { return SceneName() == "customs" && StageSelect() && Pages(); };
    for (int i = 0; i < 6 && !backAtTheStageSelect() && Hero(); ++i) {
        Frames(60);
        Jump();
    }
    ASSERT_TRUE(WaitFor(backAtTheStageSelect)) << "the gem did not end the stage: " << Where();
    Frames(60);
    EXPECT_EQ(nChapter + 1, Pages()->GetCurrentPageIndex());
    EXPECT_EQ(nChapter + 1, Pages()->m_nMaxPage) << "swipes reach the next chapter";

    // Back to the town and in again: still the next chapter.
    Tap(CentreOf(StageSelect(), "back"));
    ASSERT_TRUE(WaitFor([] { return SceneName() == "game" && TopWindowName() == "MainWindow" && Hero(); }))
        << "the town";
    Frames(60);
    ASSERT_NO_FATAL_FAILURE(OpenTheStageSelect());
    EXPECT_EQ(nChapter + 1, Pages()->GetCurrentPageIndex()) << "the stage select forgot the chapter it moved to";

    Exit();
    EXPECT_EQ(nChapter + 1, ShippedGame::SavedInt("currentpage"));
    EXPECT_EQ(ShippedGame::BOSS_BEATEN, ShippedGame::SavedInt(SavedGame::StageKey(nChapter, ShippedGame::BOSS_STAGE).c_str()));
}

TEST_F(ChapterMove, AfterTheFirstBossWinTheStageSelectOpensAndStaysOnTheNextChapter)
{
    BeatTheBossAndComeBack(3, true);
}

// In nightmare the stage select's nightmare look, over the normal one, moves and keeps the page.
TEST_F(ChapterMove, InNightmareTooTheStageSelectStaysOnTheNextChapter)
{
    BeatTheBossAndComeBack(1, false);
}

} // namespace
