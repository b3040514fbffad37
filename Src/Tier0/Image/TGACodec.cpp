// True-colour TGA, uncompressed or run-length encoded, 24 or 32 bits a pixel.
// Rows are stored bottom-up in the file and BGR(A); the image gets them top-down and RGB(A).
#include <algorithm>
#include <cstring>

#include "Image/CodecUtil.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Utils/util_Debug.h"

namespace ImageLib {

namespace {

const u8 kUncompressedHeader[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const u8 kRunLengthHeader[12] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const u32 kMaxRunLength = 128;

struct TgaImage
{
    u32 m_nWidth;
    u32 m_nHeight;
    u32 m_nBytesPerPixel;
    std::vector<u8> m_Pixels;

    // Where the n-th pixel of the file goes: rows from the bottom up, left to right.
    u8* Target(u64 n)
    {
        const u64 row = m_nHeight - 1 - n / m_nWidth;
        return &m_Pixels[size_t((row * m_nWidth + n % m_nWidth) * m_nBytesPerPixel)];
    }
};

void StoreSwapped(const u8* source, u8* target, u32 bytesPerPixel)
{
    target[0] = source[2];
    target[1] = source[1];
    target[2] = source[0];
    if (bytesPerPixel == 4)
        target[3] = source[3];
}

bool ReadUncompressed(ByteReader& reader, TgaImage& image)
{
    const u64 count = u64(image.m_nWidth) * image.m_nHeight;
    if (!reader.Has(count * image.m_nBytesPerPixel))
        return false;
    for (u64 n = 0; n < count; ++n) {
        StoreSwapped(reader.Current(), image.Target(n), image.m_nBytesPerPixel);
        reader.Skip(image.m_nBytesPerPixel);
    }
    return true;
}

// Each packet is clamped to the pixels that are left, so no packet writes past the image.
bool ReadRunLength(ByteReader& reader, TgaImage& image)
{
    const u64 count = u64(image.m_nWidth) * image.m_nHeight;
    const u32 bpp = image.m_nBytesPerPixel;
    u64 written = 0;
    while (written < count) {
        u8 packet = 0;
        if (!reader.ReadU8(packet))
            return false;
        const u64 run = std::min<u64>((packet & 0x7F) + 1, count - written);
        if (packet & 0x80) {
            if (!reader.Has(bpp))
                return false;
            for (u64 i = 0; i < run; ++i)
                StoreSwapped(reader.Current(), image.Target(written++), bpp);
            reader.Skip(bpp);
        } else {
            if (!reader.Has(run * bpp))
                return false;
            for (u64 i = 0; i < run; ++i) {
                StoreSwapped(reader.Current(), image.Target(written++), bpp);
                reader.Skip(bpp);
            }
        }
    }
    return true;
}

} // namespace

u32 TGACodec::Load(Utils::DataBlob* blob, Image::ImageData& data, i32 faceIndex, u64 param)
{
    if (!CheckFaceIndex(data, faceIndex, "TGA"))
        return RESULT_FAIL;
    ByteReader reader(blob->GetData(), blob->GetSize());
    u8 header[12];
    u16 width = 0;
    u16 height = 0;
    u8 bits = 0;
    u8 descriptor = 0;
    if (!reader.Read(header, sizeof(header)) || !reader.ReadU16(width) || !reader.ReadU16(height) ||
        !reader.ReadU8(bits) || !reader.ReadU8(descriptor)) {
        Utils::LogError("TGA : the header is cut short.");
        return RESULT_FAIL;
    }
    const bool runLength = memcmp(header, kRunLengthHeader, sizeof(header)) == 0;
    if (!runLength && memcmp(header, kUncompressedHeader, sizeof(header)) != 0) {
        Utils::LogError("TGA : only true-colour images without colour map or id are read.");
        return RESULT_FAIL;
    }
    if ((bits != 24 && bits != 32) || width == 0 || height == 0) {
        Utils::LogError("TGA : unsupported image of %u x %u pixels, %u bits.", width, height, bits);
        return RESULT_FAIL;
    }

    TgaImage image{width, height, u32(bits) / 8, {}};
    // Refuse before allocating: even a run-length file holds at least one packet
    // of 1 + bytes-per-pixel bytes for every 128 pixels.
    const u64 count = u64(width) * height;
    const u64 packets = (count + kMaxRunLength - 1) / kMaxRunLength;
    if (!reader.Has(runLength ? packets * (1 + image.m_nBytesPerPixel) : count * image.m_nBytesPerPixel)) {
        Utils::LogError("TGA : the pixel data is cut short.");
        return RESULT_FAIL;
    }
    image.m_Pixels.assign(size_t(count * image.m_nBytesPerPixel), 0);
    if (!(runLength ? ReadRunLength(reader, image) : ReadUncompressed(reader, image))) {
        Utils::LogError("TGA : the pixel data is cut short.");
        return RESULT_FAIL;
    }

    StoreSingleLevel(data, faceIndex, image.m_Pixels, width, height,
                     image.m_nBytesPerPixel == 4 ? Image::PIXEL_RGBA8 : Image::PIXEL_RGB8);
    data.m_bPremultiplied = 0;
    return RESULT_OK;
}

} // namespace ImageLib
