#pragma once
// How the stage camera places the hero in the height of the view. The
// heads-up displays cover the view's edges: the strip of values (with a
// boss's bar) its top, the pad's buttons its bottom corners. The hero stands
// low in the view, so what lies above it (the next plank up, a shooter within
// its range, a boss in the air) shows below the strip; the level's top marker
// may come down to the strip's lower edge; and the hero itself never goes
// under the strip nor down among the pad's buttons, even where that takes
// the view past the level's markers. Across, the camera keeps the hero in the
// middle within the markers.

namespace Vozurur {

struct ViewFraming
{
    // Shares of the view's height, counted from its lower edge.
    static constexpr float HERO_FEET = 0.28f;               // where the hero's feet stand
    static constexpr float PAD_TOP = 180.0f / 768.0f;        // just above the pad's buttons
    static constexpr float STRIP_BOTTOM = 678.0f / 768.0f;   // the strip's lower edge

    // The view's lower edge, in world units, for a hero whose feet are at
    // fFeet and whose figure reaches up to fHeroTop, in a view fHeight high;
    // with bBounded, within the camera markers' fBottom and fTop (the low
    // edge first: a level lower than the view stays at its bottom).
    static float Bottom(float fFeet, float fHeroTop, float fHeight, bool bBounded, float fBottom, float fTop);
};

} // namespace Vozurur
