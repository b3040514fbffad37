#pragma once
// What the audio suites share: in-memory content streams, decoders closed
// when a test is done with them, and digests of PCM.
#include <cstring>
#include <memory>
#include <string>

#include "Tier0/Compression/util_MD5.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "TestSupport/ImageWriters.h"

namespace AudioTest {

typedef TestSupport::Bytes Bytes;

// The stream the file system would hand a loader; null for no bytes.
inline std::unique_ptr<Vfs::DataStream> MakeStream(const std::string& name, const Bytes& bytes)
{
    u8* copy = bytes.empty() ? nullptr : new u8[bytes.size()];
    if (copy)
        memcpy(copy, bytes.data(), bytes.size());
    return std::unique_ptr<Vfs::DataStream>(Vfs::DataStream::Create(Utils::String(name), copy, u32(bytes.size())));
}

// Decoders delete themselves in Close.
struct CloseDecoder
{
    template <class Decoder> void operator()(Decoder* decoder) const { decoder->Close(); }
};
template <class Decoder> using DecoderPtr = std::unique_ptr<Decoder, CloseDecoder>;

inline std::string MD5(const void* data, size_t size)
{
    return Utils::GetDataMD5(data, size);
}

inline std::string MD5(const Bytes& bytes)
{
    return MD5(bytes.data(), bytes.size());
}

} // namespace AudioTest
