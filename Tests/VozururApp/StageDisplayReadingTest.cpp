// The stage display as a player reads it, on the first stage of every
// chapter: its values stand out from what is drawn behind them and every word
// reads at 3:1 or more against it (read back from the screen), the pad buttons let the stage show through, and the
// testers' buttons are there but never seen or pressed.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "Engine/UI/core_FuiControl.h"

#include "ChosenStage.h"
#include "DrawnWords.h"

namespace {

using ShippedGame::ChosenStage;
using ShippedGame::PixelRect;
using ShippedGame::Rgb;

// White on a light chapter reads as nothing: a value's lightest and darkest
// pixels must lie this far apart in luminance (0 to 1).
const float LEAST_CONTRAST = 0.4f;
// Fewer ink pixels than this is a word cut away or covered: nothing to read.
const size_t LEAST_INK = 12;

// The display's values, each with the text it shows.
const char* const VALUES[] = {"lev_00", "hp", "money", "coin_r"};

class StageDisplayReading : public ChosenStage
{
protected:
    // Contrast of each value and of the experience bar's fill on the stage now shown.
    void ExpectReadableValues(int nChapter)
    {
        Core::FuiWindow* const display = Window("game");
        ASSERT_NE(nullptr, display);
        ASSERT_TRUE(GrabScreen());
        ASSERT_EQ(1024, m_Screen.Width());
        ASSERT_EQ(768, m_Screen.Height());
        for (const char* value : VALUES) {
            const PixelRect rect = m_Screen.RectOf(Drawn(display, value));
            ASSERT_GT(rect.Width(), 4) << value;
            ASSERT_GT(rect.Height(), 4) << value;
            const std::pair<float, float> range = m_Screen.LuminanceRange(rect);
            EXPECT_GE(range.second - range.first, LEAST_CONTRAST)
                << "chapter " << nChapter + 1 << ": \"" << value << "\" against what is behind it";
        }
        // Every word of the display at 3:1 or more against the stage drawn behind it.
        Rd::RenderContext* const context = Core::Root::getInstance()->pDefaultRenderContext;
        context->SetDrawnFrameInterval(1);
        const std::vector<GameApp::WordReading> words = GameApp::ReadWords(display, [this] {
            Frames(2);
            return ShippedGame::ScreenPixels::Presented();
        });
        context->SetDrawnFrameInterval(m_nDrawnFrameInterval);
        size_t nRead = 0;
        for (const GameApp::WordReading& word : words) {
            if (word.nInk < LEAST_INK)
                continue;
            ++nRead;
            std::printf("chapter %d %s \"%s\": %.2f:1\n", nChapter + 1, word.name.c_str(), word.text.c_str(),
                        word.fContrast);
            EXPECT_GE(word.fContrast, GameApp::LEAST_WORD_CONTRAST)
                << "chapter " << nChapter + 1 << ": " << word.name << " \"" << word.text << "\" reads " << word.fContrast
                << ":1 against a ground from " << word.darkest.Text() << " to " << word.lightest.Text();
        }
        EXPECT_GE(nRead, 8u) << "chapter " << nChapter + 1 << ": words read";
        // The experience bar: its track and what it holds differ from the stage around it.
        Core::Node* const track = display->GetControl(Utils::String("Node-31"));
        ASSERT_NE(nullptr, track);
        const Math::Vector3 at = track->getDerivedPosition();
        const Rgb inside = m_Screen.AtWindow(at.x, at.y);
        EXPECT_LT(inside.Luminance(), 0.3f) << "chapter " << nChapter + 1 << ": the bar's track " << inside.Text();
    }
};

} // namespace

TEST_F(StageDisplayReading, ItsValuesStandOutAndThePadShowsThePlayOnEveryChapter)
{
    // Per chapter: a pixel inside the left pad button, off its icon, and one of
    // the stage just above the button.
    std::vector<Rgb> padPixels, stagePixels;
    for (int chapter = 0; chapter < ShippedGame::CHAPTERS; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter + 1));
        if (chapter > 0)
            Exit();
        ASSERT_NO_FATAL_FAILURE(PlayIntoStage(chapter, 0));
        ASSERT_NO_FATAL_FAILURE(ExpectReadableValues(chapter));

        const Math::Vector2 pad = CentreOf(Window("game"), "bt-l");
        // View points run down from the top: 50 up from the centre lies in the
        // button's top strip, 80 up just above it.
        padPixels.push_back(m_Screen.At(int(pad.x), int(pad.y) - 50));
        stagePixels.push_back(m_Screen.At(int(pad.x), int(pad.y) - 80));
    }

    // Between the two chapters whose stage differs most there, the pixel under
    // the button changes by at least half as much: the play shows through.
    size_t nFirst = 0, nSecond = 1;
    for (size_t i = 0; i < stagePixels.size(); ++i)
        for (size_t j = i + 1; j < stagePixels.size(); ++j)
            if (stagePixels[i].DistanceTo(stagePixels[j]) > stagePixels[nFirst].DistanceTo(stagePixels[nSecond])) {
                nFirst = i;
                nSecond = j;
            }
    const int nStage = stagePixels[nFirst].DistanceTo(stagePixels[nSecond]);
    const int nPad = padPixels[nFirst].DistanceTo(padPixels[nSecond]);
    ASSERT_GT(nStage, 60) << "the chapters' stages look alike under the pad";
    EXPECT_GE(2 * nPad, nStage) << "chapters " << nFirst + 1 << " and " << nSecond + 1 << ": stage "
                                << stagePixels[nFirst].Text() << " / " << stagePixels[nSecond].Text() << ", under the pad "
                                << padPixels[nFirst].Text() << " / " << padPixels[nSecond].Text();
}

TEST_F(StageDisplayReading, TheTestersButtonsAreThereButAPlayerNeverMeetsThem)
{
    ASSERT_NO_FATAL_FAILURE(PlayIntoStage(0, 0));
    Core::FuiWindow* const display = Window("game");
    for (const char* name : {"sccussed1", "failed1"}) {
        SCOPED_TRACE(name);
        Core::FuiControl* const button = dynamic_cast<Core::FuiControl*>(display->GetControl(Utils::String(name)));
        ASSERT_NE(nullptr, button) << "the window file has it";
        EXPECT_FALSE(button->isVisible());
        // A press where it lies opens nothing.
        const Math::Vector2 at = CentreOf(button);
        EXPECT_TRUE(at.x > 0.0f && at.x < 1024.0f && at.y > 0.0f && at.y < 768.0f) << at.x << ", " << at.y;
        Tap(at);
        Frames(30);
        EXPECT_EQ("game", TopWindowName());
    }
}
