#pragma once
// Shared by the fuzz targets. Checks on outside data are recoverable and only
// noted; a programming-error assertion reached from file bytes would stop the
// game on a damaged file, so it stops the fuzzer too.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Tier0/Utils/util_Debug.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace FuzzSupport {

inline void AssertHandler(const Utils::AssertInfo& info)
{
    if (info.recoverable)
        return;
    fprintf(stderr, "engine assertion reached from input: %s in %s (%s:%d)\n", info.condition, info.function,
            info.file, info.line);
    abort();
}

inline void InstallAssertHandler()
{
    Utils::SetAssertHandler(AssertHandler);
}

// A stream over a heap copy of exactly the input bytes (null for empty input).
inline Vfs::DataStream* MakeStream(const char* name, const uint8_t* data, size_t size)
{
    if (size == 0)
        return nullptr;
    u8* copy = new u8[size];
    memcpy(copy, data, size);
    return Vfs::DataStream::Create(name, copy, u32(size));
}

} // namespace FuzzSupport
