#pragma once
// The current cutscene command class of an old command category, shared by
// the converters of old game-object and window records.
#include "Tier0/Utils/util_Types.h"

namespace Core {

// "Core.CsCmd_PlaySound" for 0 through "Core.CsCmd_Lightness" for 20; null
// for 21 and above (the record stays a "Core.CsCommandArgs").
const char* LegacyCategoryClassName(u32 category);

} // namespace Core
