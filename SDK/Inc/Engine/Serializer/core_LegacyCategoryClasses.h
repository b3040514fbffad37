#pragma once
// The cutscene command classes that the older content files name by a
// category number (the "CmdCategory" of a "Core.CsCommandArgs" record).
#include "Tier0/Utils/util_Types.h"

namespace Core {

// The class name of a command category 0 to 20; null for any other category.
const char* LegacyCategoryClassName(u32 nCategory);

} // namespace Core
