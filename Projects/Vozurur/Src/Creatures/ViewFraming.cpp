#include "Vozurur/Creatures/voz_ViewFraming.h"

#include <algorithm>

namespace Vozurur {

float ViewFraming::Bottom(float fFeet, float fHeroTop, float fHeight, bool bBounded, float fBottom, float fTop)
{
    // From the view's lower edge to the strip's.
    const float fClear = fHeight * STRIP_BOTTOM;
    float y = fFeet - fHeight * HERO_FEET;
    if (bBounded) {
        if (y < fBottom)
            y = fBottom;
        else if (y + fClear > fTop)
            y = fTop - fClear;
    }
    // The hero itself: its feet above the pad's buttons, its figure under the strip.
    y = std::min(y, fFeet - fHeight * PAD_TOP);
    return std::max(y, fHeroTop - fClear);
}

} // namespace Vozurur
