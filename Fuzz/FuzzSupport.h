#pragma once
// Shared by the fuzz targets. Checks on outside data are recoverable and only
// noted; a programming-error assertion reached from file bytes would stop the
// game on a damaged file, so it stops the fuzzer too.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// What a loader target reads: with an even first byte the bytes after it as
// they stand; with an odd one a well-formed sample (makeSample(first byte / 2))
// with input-chosen bytes flipped and, for sizes that are multiples of five,
// cut short, so the paths behind a valid header get exercised. size > 0.
template <class MakeSample>
std::vector<uint8_t> InputOrMutatedSample(const uint8_t* data, size_t size, MakeSample makeSample)
{
    if (!(data[0] & 1))
        return std::vector<uint8_t>(data + 1, data + size);
    const std::vector<unsigned char> seed = makeSample(unsigned(data[0] >> 1));
    std::vector<uint8_t> bytes(seed.begin(), seed.end());
    if (bytes.empty())
        return bytes;
    for (size_t i = 1; i + 1 < size; i += 2)
        bytes[data[i] * 7u % bytes.size()] ^= data[i + 1];
    if (size % 5 == 0)
        bytes.resize(bytes.size() - data[size - 1] % bytes.size()); // cut short
    return bytes;
}

// Hands the bytes to the loader's read under the file name; false (nothing
// read) for no bytes.
template <class Loader> bool ReadWith(Loader& loader, const char* fileName, const std::vector<uint8_t>& bytes)
{
    Vfs::DataStream* stream = MakeStream(fileName, bytes.data(), bytes.size());
    if (!stream)
        return false;
    loader.setFileName(fileName);
    loader.read(*stream);
    delete stream;
    return true;
}

// Reads the bytes with a new loader (taken over) and, when they read, builds
// the file's objects that many times, as that many users of one loaded file
// would; the objects and the loader are released.
template <class Loader> void ReadAndBuild(Loader* loader, const char* fileName, const std::vector<uint8_t>& bytes,
                                          int nBuilds)
{
    if (ReadWith(*loader, fileName, bytes)) {
        for (int i = 0; i < nBuilds; ++i) {
            if (auto* object = loader->createInstance())
                object->Release();
        }
    }
    loader->Release();
}

// The whole entry of a loader's target: the assertion handler, the classes
// registered, then the input or a mutated sample read by a new loader and
// built that many times.
template <class Loader, class MakeSample>
int FuzzLoader(const uint8_t* data, size_t size, void (*registerClasses)(), MakeSample makeSample,
               const char* fileName, int nBuilds)
{
    InstallAssertHandler();
    if (size == 0)
        return 0;
    registerClasses();
    ReadAndBuild(new Loader(), fileName, InputOrMutatedSample(data, size, makeSample), nBuilds);
    return 0;
}

} // namespace FuzzSupport
