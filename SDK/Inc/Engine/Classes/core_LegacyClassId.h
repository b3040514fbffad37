#pragma once
// The class numbers of the oldest content files (0x1000 and up) and the class
// ids that current records use for them.
#include "Tier0/Utils/util_Types.h"

namespace Core {

// The current class id (the hash of the class name, registered or not) of an
// old class number; 0 for a number that names no class.
u32 ConvertLegacyClassId(u32 nLegacyId);

} // namespace Core
