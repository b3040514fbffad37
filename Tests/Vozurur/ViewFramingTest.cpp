// Where the stage camera puts the view's lower edge: the hero low in the view
// so the play above it shows below the display's strip, the camera markers
// bounding it (the bottom first), the level's top down to the strip's edge,
// and the hero itself never under the strip nor down among the pad's buttons.
#include <gtest/gtest.h>

#include "Vozurur/Creatures/voz_ViewFraming.h"

namespace {

using Vozurur::ViewFraming;

// A view 768 units high: a unit is a pixel of the 1024 x 768 window, so the
// shares land on the window's lines: the feet at 215.04, the pad's top at
// 180, the strip's lower edge at 678.
const float HEIGHT = 768.0f;

TEST(ViewFraming, PlacesTheHeroLowKeepsTheMarkersAndKeepsTheHeroClearOfTheDisplay)
{
    struct Case
    {
        const char* name;
        float fFeet, fHeroTop;
        bool bBounded;
        float fBottom, fTop; // the camera markers
        float fExpected;
    } const cases[] = {
        {"unbounded: the feet at 0.28 of the view", 1000, 1050, false, 0, 0, 1000 - 215.04f},
        {"within the markers", 1000, 1050, true, -1000, 5000, 1000 - 215.04f},
        {"the bottom marker holds, before the top one", 200, 250, true, 0, 300, 0},
        {"the level's top comes down to the strip's edge", 1000, 1050, true, 0, 1200, 1200 - 678},
        {"the hero's feet above the pad, below the level's bottom", 50, 100, true, 0, 2000, 50 - 180},
        {"the hero's figure under the strip, above the level's top", 1000, 1100, true, 0, 1050, 1100 - 678},
        {"unbounded, a figure taller than the view's clear part", 0, 700, false, 0, 0, 700 - 678},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.fExpected, ViewFraming::Bottom(c.fFeet, c.fHeroTop, HEIGHT, c.bBounded, c.fBottom, c.fTop), 1e-3f)
            << c.name;
}

} // namespace
