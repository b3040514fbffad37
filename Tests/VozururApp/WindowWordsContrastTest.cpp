// Every word of every window the game ships reads against what is drawn
// behind it, in each language the options offer: each window opened in its
// scene with its real delegate, as the window tests open it, and each of its
// text labels measured on the drawn frame (drawn, hidden and recoloured while
// time stands still) at 3:1 or more.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Engine/Director/core_GameProjectFile.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "Vozurur/Windows/voz_OptionSwitches.h"

#include "DrawnWords.h"
#include "ShippedWindowCases.h"

namespace {

using namespace GameApp;

// Fewer ink pixels than this is a word cut away or covered: nothing to read.
const size_t LEAST_INK = 12;

class WindowWords : public WindowsInTheirScenes, public ::testing::WithParamInterface<u32>
{
};

std::string LanguageName(const ::testing::TestParamInfo<u32>& info)
{
    return info.param == Vozurur::OptionSwitches::SIMPLIFIED_CHINESE ? "Chinese" : "English";
}

} // namespace

TEST_P(WindowWords, EveryWordReadsAgainstWhatIsDrawnBehindIt)
{
    const u32 language = GetParam();
    Vozurur::GameSettings()->SetBool(Utils::String("first"), false); // no stage starts by itself
    Vozurur::GameSettings()->SetInt(Utils::String("language"), i32(language));
    ASSERT_EQ(0u, Start());
    ASSERT_EQ(language, Core::LanguagePack::getInstance()->getLanguage());

    size_t nWords = 0;
    for (const std::string& key : WindowKeys()) {
        SCOPED_TRACE(key);
        const WindowCase c = CaseOf(key.c_str());
        Core::FuiWindow* const window = OpenWindow(c);
        ASSERT_NE(nullptr, window);
        const std::vector<WordReading> readings = ReadWords(window, [this] { return DrawAndRead(); });
        for (const WordReading& word : readings) {
            if (word.nInk < LEAST_INK)
                continue;
            ++nWords;
            std::printf("%s %s \"%s\": %.2f:1 over %zu ink pixels, ground %s to %s\n", key.c_str(), word.name.c_str(),
                        word.text.c_str(), word.fContrast, word.nInk, word.darkest.Text().c_str(),
                        word.lightest.Text().c_str());
            EXPECT_GE(word.fContrast, LEAST_WORD_CONTRAST)
                << word.name << " \"" << word.text << "\" reads " << word.fContrast << ":1 against a ground from "
                << word.darkest.Text() << " to " << word.lightest.Text();
        }
        if (c.before || c.after)
            Core::Director::getInstance()->GetCurrentScene()->SwitchWindow(Utils::String("MainWindow"));
    }
    EXPECT_GT(nWords, 50u) << "words read in all";
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowWords,
                         ::testing::Values(Vozurur::OptionSwitches::ENGLISH, Vozurur::OptionSwitches::SIMPLIFIED_CHINESE), LanguageName);
