#pragma once
// zlib streams (RFC 1950: header, deflate data, checksum).
#include "Tier0/Utils/util_Types.h"

namespace Utils {

// Compresses at zlib level (level - 1), so 10 is level 9. destLen is the
// capacity on entry and the compressed size on return. False on any zlib error.
bool Compress(void* dest, u32& destLen, const void* src, u32 srcLen, int level);
// destLen is the capacity on entry and the inflated size on return. False on any
// zlib error (a too-small destination, damaged or truncated input).
bool Uncompress(void* dest, u32& destLen, const void* src, u32 srcLen);
// The largest compressed size of srcLen bytes.
u32 CompressBound(u32 srcLen);

} // namespace Utils
