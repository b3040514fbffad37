// The town's "Map" button as a player uses it, in English and in Chinese
// chosen in the options: the map window shows the town's picture, made from
// the town's map by the build, on which the shop, the healer and the gate to
// the stages each carry their own mark, read back from the screen, with the
// place's name in the chosen language under each mark; "Back" leads back to
// the town.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "Engine/Visual2D/core_TextLabel.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/Utils/util_Settings.h"

#include "ChosenLanguage.h"
#include "PlayedProgram.h"
#include "ScreenPixels.h"

namespace {

using ShippedGame::Rgb;

struct Place
{
    const char* label;  // the window's name under the mark
    const char* key;    // its language key
    Rgb mark;           // the colour only its mark has (ui/game/townmap_*.texsrc)
};

const Place PLACES[] = {
    {"where-shop", "Shop", {0xff, 0xd0, 0x30}},
    {"where-heal", "Healer", {0xe0, 0x20, 0x20}},
    {"where-gate", "Stages", {0x20, 0xa0, 0x40}},
};

class TownMap : public ShippedGame::WithChosenLanguage<ShippedGame::PlayedProgram>
{
protected:
    void IntoTheTownIn(const char* language)
    {
        Exit();
        Utils::Settings settings;
        settings.setFileName(LibVozurur::SETTINGS_FILE);
        settings.Load();
        settings.SetInt(Utils::String("first"), 0);
        ASSERT_EQ(0u, settings.Save());
        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_NO_FATAL_FAILURE(ChooseLanguageOnTheTitle(language));
        ASSERT_NO_FATAL_FAILURE(PlayIntoTheTown());
    }

    static Core::Entity* Drawn(const char* control)
    {
        Core::FuiWindow* const map = Window("map");
        Core::Node* const node = map ? map->GetControl(Utils::String(control)) : nullptr;
        return node ? node->getAttachedObject() : nullptr;
    }
    static std::string TextOf(const char* control)
    {
        const Core::TextLabel* const label = dynamic_cast<Core::TextLabel*>(Drawn(control));
        return label ? std::string(label->getShownText().c_str()) : std::string("(no label)");
    }

    // A control's rectangle on the screen, in pixels.
    ShippedGame::PixelRect ControlRect(const char* name) const
    {
        Core::FuiWindow* const map = Window("map");
        const Core::FuiControl* const control =
            map ? dynamic_cast<Core::FuiControl*>(map->GetControl(Utils::String(name))) : nullptr;
        ShippedGame::PixelRect rect;
        EXPECT_NE(nullptr, control) << name;
        if (!control)
            return rect;
        const Core::FuiRect area = control->GetScreenRect();
        rect.left = int(std::floor(area.left));
        rect.right = int(std::ceil(area.right));
        rect.top = m_Screen.Height() - int(std::ceil(area.top));
        rect.bottom = m_Screen.Height() - int(std::floor(area.bottom));
        return rect;
    }

    ShippedGame::ScreenPixels m_Screen;
};

} // namespace

TEST_F(TownMap, TheMapShowsTheTownWithTheShopTheHealerAndTheGateMarkedAndNamed)
{
    for (const char* language : {ShippedGame::ENGLISH_NAME, ShippedGame::CHINESE_NAME}) {
        SCOPED_TRACE(language);
        ASSERT_NO_FATAL_FAILURE(IntoTheTownIn(language));
        Tap(CentreOf(Window("MainWindow"), "map"));
        ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "map"; }, 60)) << "the map window";
        Frames(30);
        ASSERT_TRUE(m_Screen.Grab());

        // The picture: twice its 384 x 176 pixels, on the window's frame.
        Core::Entity* const picture = Drawn("picture");
        ASSERT_NE(nullptr, picture);
        const ShippedGame::PixelRect shown = m_Screen.RectOf(picture);
        EXPECT_NEAR(768, shown.Width(), 2);
        EXPECT_NEAR(352, shown.Height(), 2);
        const ShippedGame::PixelRect frame = ControlRect("#map");
        EXPECT_LE(frame.left, shown.left);
        EXPECT_GE(frame.right, shown.right);
        // A town, not a flat panel: many colours.
        std::set<int> colours;
        for (int row = shown.top; row < shown.bottom; row += 3)
            for (int x = shown.left; x < shown.right; x += 3) {
                const Rgb p = m_Screen.At(x, row);
                colours.insert((p.r << 16) | (p.g << 8) | p.b);
            }
        EXPECT_GT(colours.size(), 12u);

        for (const Place& place : PLACES) {
            SCOPED_TRACE(place.label);
            // Where the mark's own colour shows on the picture.
            int nLeft = shown.right, nRight = shown.left, nCount = 0;
            for (int row = shown.top; row < shown.bottom; ++row)
                for (int x = shown.left; x < shown.right; ++x)
                    if (m_Screen.At(x, row).DistanceTo(place.mark) <= 10) {
                        nLeft = std::min(nLeft, x);
                        nRight = std::max(nRight, x);
                        ++nCount;
                    }
            ASSERT_GT(nCount, 20) << "no mark";
            EXPECT_LT(nRight - nLeft, 40) << "one mark, of 28 pixels";
            // Its name right under the picture, below the mark, in the language chosen.
            Core::Entity* const label = Drawn(place.label);
            ASSERT_NE(nullptr, label);
            const ShippedGame::PixelRect name = m_Screen.RectOf(label);
            EXPECT_NEAR((nLeft + nRight) / 2, (name.left + name.right) / 2, 24) << "the name under its mark";
            EXPECT_GE(name.top, shown.bottom) << "under the picture";
            EXPECT_LE(name.bottom, frame.bottom) << "on the frame";
            EXPECT_EQ(std::string(Core::LanguagePack::getInstance()->GetString(Utils::String(place.key)).c_str()),
                      TextOf(place.label));
            const std::pair<float, float> range = m_Screen.LuminanceRange(name);
            EXPECT_GT(range.second - range.first, 0.4f) << "the name is drawn, light on the dark frame";
        }

        Tap(CentreOf(Window("map"), "back"));
        ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "MainWindow"; }, 60)) << "back in the town";
    }
}
