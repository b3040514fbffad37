#pragma once
// Reads from outside data that first make sure the bytes are there, so a damaged
// file is refused quietly by its loader instead of tripping the reader's
// overrun report.
#include "Tier0/Utils/util_MemFile.h"

namespace Utils {

bool ReadCheckedUInt(MemFileReader& reader, u32& out);
// The binary string form; the text ends at its first NUL.
bool ReadCheckedString(MemFileReader& reader, String& out);
// True when count items of itemSize bytes could still be there.
bool RemainingHolds(const MemFileReader& reader, u64 count, u64 itemSize);

} // namespace Utils
