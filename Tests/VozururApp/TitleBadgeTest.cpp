// The title as it opens: the badge with the count of more games lies on none
// of the title's buttons, so it covers no word, and the count sits on a badge
// of one colour that stands out from the hills around it (read back from the
// screen).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Scene/core_Entity.h"
#include "Engine/UI/core_FuiControl.h"

#include "DrawnWords.h"
#include "PlayedProgram.h"

namespace {

using ShippedGame::PlayedProgram;

class TitleBadge : public PlayedProgram
{
};

} // namespace

TEST_F(TitleBadge, LiesOnNoButton)
{
    ASSERT_TRUE(FramesUntil([] { return SceneName() == "main" && Window("MainWindow"); }));
    Frames(60);
    Core::FuiWindow* const title = Window("MainWindow");
    const Core::Node* const badge = title->GetControl(Utils::String("zzmore"));
    ASSERT_NE(nullptr, badge);
    ASSERT_NE(nullptr, badge->getAttachedObject());
    // A world rectangle keeps its smallest y in top.
    const Utils::URect<float> shown = badge->getAttachedObject()->getWorldRect();
    ASSERT_GT(shown.right - shown.left, 5.0f) << "the count is laid out";
    for (const char* name : {"gamestart", "setting", "moregame"}) {
        const Core::FuiControl* const button = dynamic_cast<Core::FuiControl*>(title->GetControl(Utils::String(name)));
        ASSERT_NE(nullptr, button) << name;
        const Core::FuiRect& rect = button->GetScreenRect();
        const bool bOverlap = shown.left < rect.right && rect.left < shown.right && shown.top < rect.top &&
                              rect.bottom < shown.bottom;
        EXPECT_FALSE(bOverlap) << "the badge at " << shown.left << ".." << shown.right << " x " << shown.top << ".."
                               << shown.bottom << " lies on " << name << " at " << rect.left << ".." << rect.right
                               << " x " << rect.bottom << ".." << rect.top;
    }
}

TEST_F(TitleBadge, TheCountSitsOnABadgeThatStandsOutFromTheHills)
{
    ASSERT_TRUE(FramesUntil([] { return SceneName() == "main" && Window("MainWindow"); }));
    Frames(60);
    Core::FuiWindow* const title = Window("MainWindow");
    const std::vector<GameApp::WordReading> words = GameApp::ReadWords(title, [this] {
        Frames(1);
        return ShippedGame::ScreenPixels::Presented();
    });
    const auto count = std::find_if(words.begin(), words.end(),
                                    [](const GameApp::WordReading& word) { return word.name == "zzmore"; });
    ASSERT_NE(words.end(), count);
    EXPECT_EQ("20", count->text);
    ASSERT_GT(count->nInk, 12u) << "the count is drawn";
    EXPECT_GE(count->fContrast, GameApp::LEAST_WORD_CONTRAST);
    // One colour behind every stroke: a badge, not the bands of the hills.
    EXPECT_EQ(count->darkest.Text(), count->lightest.Text()) << "the count lies on more than its badge";

    // Beside the badge, left and right, the hills: the badge differs from them.
    const Core::Node* const badge = title->GetControl(Utils::String("zzbadge"));
    ASSERT_NE(nullptr, badge);
    ASSERT_NE(nullptr, badge->getAttachedObject());
    ShippedGame::ScreenPixels screen;
    ASSERT_TRUE(screen.Grab());
    const ShippedGame::PixelRect drawn = screen.RectOf(badge->getAttachedObject());
    const int nMiddle = (drawn.top + drawn.bottom) / 2;
    for (const int x : {drawn.left - 4, drawn.right + 3}) {
        const ShippedGame::Rgb hill = screen.At(x, nMiddle);
        EXPECT_GE(count->darkest.DistanceTo(hill), 60)
            << "the badge " << count->darkest.Text() << " against the hill " << hill.Text() << " at column " << x;
    }
}
