// A window that the game opens over another (the pad layout editor over the
// options, the shop over the town's display or the stage select, the health
// restore over the town's display, the stage's end over its display) hides
// the words of the window below wherever its own words and controls are: the
// frame drawn with the lower window's labels and without them is the same
// inside the upper window's bounds. The bounds are the smallest rectangle
// that holds every piece the upper window draws, but a backdrop across the
// whole screen, which only dims the play behind a dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/UI/core_FuiManager.h"
#include "Vozurur/Services/voz_GameSettings.h"

#include "DrawnWords.h"
#include "ShippedWindowCases.h"

namespace {

using namespace GameApp;

// What a person can tell apart: a channel that moves by less is no word.
const int LEAST_VISIBLE_CHANGE = 4;
// A piece that covers this share of the screen is a backdrop.
const float BACKDROP_SHARE = 0.9f;

struct WindowOverWindow
{
    const char* lower;
    const char* upper; // of the same scene
};

// Each window that a window of the game opens over itself with the scene's
// "show" (nothing below is hidden), under each window that opens it.
const WindowOverWindow PAIRS[] = {
    {"main~option", "main~setcontrol"},   {"game~option", "game~setcontrol"},
    {"customs~option", "customs~setcontrol"}, {"game~MainWindow", "game~shop"},
    {"game~MainWindow", "game~ask"},       {"customs~MainWindow", "customs~shop"},
    {"customs~hard", "customs~shop"},      {"customs~game", "customs~sccussed"},
    {"customs~game", "customs~failed"},
};

// The smallest rectangle that holds what the window draws, backdrops left out.
PixelRect BoundsOf(Core::FuiWindow* window, int nScreenWidth, int nScreenHeight)
{
    Area bounds;
    bounds.left = bounds.bottom = 1e9f;
    bounds.right = bounds.top = -1e9f;
    const float fScreen = float(nScreenWidth) * float(nScreenHeight);
    const WindowDrawing drawing(window);
    for (const WindowDrawing::Piece& piece : drawing.pieces()) {
        const Area& area = piece.area;
        const float fShare = (area.right - area.left) * (area.top - area.bottom) / fScreen;
        if (piece.alpha <= SEE_THROUGH || fShare >= BACKDROP_SHARE)
            continue;
        bounds.left = std::min(bounds.left, area.left);
        bounds.bottom = std::min(bounds.bottom, area.bottom);
        bounds.right = std::max(bounds.right, area.right);
        bounds.top = std::max(bounds.top, area.top);
    }
    bounds.left = std::max(bounds.left, 0.0f);
    bounds.bottom = std::max(bounds.bottom, 0.0f);
    bounds.right = std::min(bounds.right, float(nScreenWidth));
    bounds.top = std::min(bounds.top, float(nScreenHeight));
    return PixelsOf(bounds, nScreenHeight);
}

class WindowsOverWindows : public WindowsInTheirScenes
{
protected:
    // Every window of the scene closed but its first, which is shown.
    void BackToTheFirstWindow()
    {
        Core::CScene* const scene = Core::Director::getInstance()->GetCurrentScene();
        ASSERT_NE(nullptr, scene);
        const Utils::String first(Core::FuiWindow::MAIN_WINDOW);
        const std::vector<Core::FuiWindow*> open = scene->GetWindowManager()->GetVisibleWindows();
        for (Core::FuiWindow* const window : open)
            if (window->getName() != first)
                scene->HideWindow(window, Utils::String());
        if (!scene->FindWindow(first) || !scene->FindWindow(first)->isVisible())
            scene->ShowWindow(first);
        for (int i = 0; i < SETTLE_FRAMES && scene->GetWindowManager()->GetVisibleWindows().size() > 1; ++i)
            Frames(1);
        ASSERT_EQ(1u, scene->GetWindowManager()->GetVisibleWindows().size()) << "windows left open";
    }
};

} // namespace

TEST_F(WindowsOverWindows, NoWordOfTheWindowBelowShowsThroughTheOneAbove)
{
    Vozurur::GameSettings()->SetBool(Utils::String("first"), false); // no stage starts by itself
    ASSERT_EQ(0u, Start());
    const DrawFrame draw = [this] { return DrawAndRead(); };
    for (const WindowOverWindow& pair : PAIRS) {
        SCOPED_TRACE(std::string(pair.upper) + " over " + pair.lower);
        Core::FuiWindow* const lower = OpenWindow(CaseOf(pair.lower));
        ASSERT_NE(nullptr, lower);
        Core::FuiWindow* const upper = OpenWindowOver(CaseOf(pair.upper));
        ASSERT_NE(nullptr, upper);
        EXPECT_EQ(upper, Core::Director::getInstance()->GetCurrentScene()->GetTopWindow());
        EXPECT_TRUE(lower->isVisible()) << "the window below is hidden";

        ASSERT_TRUE(SettleStill(draw)) << "the windows never hold still";
        const StillTime still;
        const ScreenPixels shown = still.Picture(draw);
        ASSERT_GT(shown.Width(), 0);
        const std::vector<WindowWord> words = WordsOf(lower, shown.Height());
        ASSERT_FALSE(words.empty()) << "the window below shows no word";
        for (const WindowWord& word : words)
            word.label->setVisible(false);
        const ScreenPixels bare = still.Picture(draw);
        for (const WindowWord& word : words)
            word.label->setVisible(true);

        const PixelRect bounds = BoundsOf(upper, shown.Width(), shown.Height());
        ASSERT_GT(bounds.Width(), 0);
        ASSERT_GT(bounds.Height(), 0);
        const MovedPixels through = PixelsMoved(shown, bare, LEAST_VISIBLE_CHANGE, bounds);
        std::string shownThrough;
        for (const WindowWord& word : words) {
            const PixelRect& r = word.rect;
            const bool bInside = r.left < bounds.right && bounds.left < r.right && r.top < bounds.bottom &&
                                 bounds.top < r.bottom;
            if (bInside && PixelsMoved(shown, bare, LEAST_VISIBLE_CHANGE, r).nCount > 0)
                shownThrough += " " + NameOf(word.node) + " \"" + word.Text() + "\"";
        }
        EXPECT_EQ(0, through.nCount) << "words of " << pair.lower << " show through " << pair.upper << " ("
                                     << through.Text() << "):" << shownThrough;

        ASSERT_NO_FATAL_FAILURE(BackToTheFirstWindow());
    }
}
