#pragma once
// Interface orientations by their platform codes and names.
#include "Tier0/Utils/util_Types.h"

namespace Aux {

enum InterfaceOrientation : u32 {
    ORIENTATION_PORTRAIT = 1,
    ORIENTATION_PORTRAIT_UPSIDE_DOWN = 2,
    ORIENTATION_LANDSCAPE_RIGHT = 3,
    ORIENTATION_LANDSCAPE_LEFT = 4,
};

// "UIInterfaceOrientationPortrait" ... "UIInterfaceOrientationLandscapeLeft"
// for 1 to 4, as "UISupportedInterfaceOrientations" lists them; null otherwise.
const char* InterfaceOrientationName(u32 orientation);
bool IsLandscape(u32 orientation);
// The orientation the status bar shows: landscape right while the default
// render context's surface is wider than high, else portrait.
u32 StatusBarOrientation();

} // namespace Aux
