#pragma once
// Shared by the image and texture-container tests: in-memory streams and the
// standard codecs registered once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestSupport/ImageWriters.h"
#include "Tier0/Image/img_Image.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace ImageTest {

using TestSupport::Bytes;

// A stream over a heap copy of exactly these bytes (ASan sees any overrun).
inline Vfs::DataStream* MakeStream(const std::string& name, const Bytes& bytes)
{
    u8* data = new u8[bytes.size()];
    memcpy(data, bytes.data(), bytes.size());
    return Vfs::DataStream::Create(name, data, u32(bytes.size()));
}

// A blob that owns a copy of the bytes.
inline Utils::DataBlob* MakeBlob(const Bytes& bytes)
{
    return Utils::DataBlob::Create(bytes.data(), unsigned(bytes.size()), true);
}

inline Bytes LevelBytes(const ImageLib::Image::MipLevel& level)
{
    return Bytes(level.m_Data.begin(), level.m_Data.end());
}

class ImageTestBase : public testing::Test
{
protected:
    void SetUp() override { ImageLib::RegisterStandardCodecs(); }
};

} // namespace ImageTest
