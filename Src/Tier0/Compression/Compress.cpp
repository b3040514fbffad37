// zlib wrappers.
#include <zlib.h>

#include "Tier0/Compression/util_Compress.h"

namespace Utils {

bool Compress(void* dest, u32& destLen, const void* src, u32 srcLen, int level)
{
    uLongf length = destLen;
    const int result = compress2(static_cast<Bytef*>(dest), &length, static_cast<const Bytef*>(src), srcLen, level - 1);
    if (result != Z_OK)
        return false;
    destLen = u32(length);
    return true;
}

bool Uncompress(void* dest, u32& destLen, const void* src, u32 srcLen)
{
    uLongf length = destLen;
    const int result = uncompress(static_cast<Bytef*>(dest), &length, static_cast<const Bytef*>(src), srcLen);
    if (result != Z_OK)
        return false;
    destLen = u32(length);
    return true;
}

u32 CompressBound(u32 srcLen)
{
    const uLong bound = compressBound(srcLen);
    return bound > 0xFFFFFFFFul ? 0xFFFFFFFFu : u32(bound);
}

} // namespace Utils
