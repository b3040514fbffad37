#pragma once
// Reading the game's fixed-record tables through the engine's file system.
#include "Tier0/Utils/util_Types.h"

namespace Utils {
class DBCFile;
}

namespace Vozurur {

// The loaded table (release it with Utils::DBCFile::release), or null when
// the file is missing or refused.
Utils::DBCFile* LoadGameTable(const char* fileName);

// A table narrower than its readers expect is refused whole rather than read
// past its rows: false, logged.
bool TableHasColumns(const Utils::DBCFile& table, u32 nColumns);

} // namespace Vozurur
