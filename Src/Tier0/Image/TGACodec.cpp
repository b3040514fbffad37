// True-colour TGA, uncompressed or run-length encoded, 24 or 32 bits a pixel.
// Pixels are BGR(A) in the file, in rows that start at the corner the descriptor
// names (bottom-left unless bits 4 and 5 say otherwise); the image gets them
// top-down, left to right and RGB(A). Colour-mapped and grey files are refused.
#include <algorithm>

#include "Image/CodecUtil.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Utils/util_Debug.h"

namespace ImageLib {

namespace {

const u8 TYPE_TRUE_COLOUR = 2;
const u8 TYPE_RUN_LENGTH_TRUE_COLOUR = 10;
const u8 DESCRIPTOR_RIGHT_ORIGIN = 0x10;
const u8 DESCRIPTOR_TOP_ORIGIN = 0x20;
const u32 kMaxRunLength = 128;

// The 18-byte header. The x and y origin fields only place the picture on a
// display and do not change its pixels, so they are read and left alone.
struct TgaHeader
{
    u8 m_nIdLength = 0;
    u8 m_nColourMapType = 0;
    u8 m_nImageType = 0;
    u16 m_nColourMapLength = 0; // entries
    u8 m_nColourMapEntryBits = 0;
    u16 m_nWidth = 0;
    u16 m_nHeight = 0;
    u8 m_nBits = 0;
    u8 m_nDescriptor = 0;
};

bool ReadHeader(ByteReader& reader, TgaHeader& header)
{
    u16 firstEntry = 0, xOrigin = 0, yOrigin = 0;
    return reader.ReadU8(header.m_nIdLength) && reader.ReadU8(header.m_nColourMapType) &&
           reader.ReadU8(header.m_nImageType) && reader.ReadU16(firstEntry) && reader.ReadU16(header.m_nColourMapLength) &&
           reader.ReadU8(header.m_nColourMapEntryBits) && reader.ReadU16(xOrigin) && reader.ReadU16(yOrigin) &&
           reader.ReadU16(header.m_nWidth) && reader.ReadU16(header.m_nHeight) && reader.ReadU8(header.m_nBits) &&
           reader.ReadU8(header.m_nDescriptor);
}

const char* ImageTypeName(u8 imageType)
{
    switch (imageType) {
    case 0:
        return "a file without image data";
    case 1:
        return "a colour-mapped image";
    case 2:
        return "a true-colour image";
    case 3:
        return "a grey image";
    case 9:
        return "a run-length colour-mapped image";
    case 10:
        return "a run-length true-colour image";
    case 11:
        return "a run-length grey image";
    case 32:
    case 33:
        return "a Huffman-compressed colour-mapped image";
    default:
        return "an image of an unknown type";
    }
}

// Logs why the header is not one this codec reads; true when it is.
bool CheckHeader(const TgaHeader& header)
{
    if (header.m_nImageType != TYPE_TRUE_COLOUR && header.m_nImageType != TYPE_RUN_LENGTH_TRUE_COLOUR) {
        Utils::LogError("TGA : only true-colour images are read; this is %s (image type %u, %u bits a pixel).",
                        ImageTypeName(header.m_nImageType), header.m_nImageType, header.m_nBits);
        return false;
    }
    if (header.m_nColourMapType > 1) {
        Utils::LogError("TGA : the colour map type %u is not one TGA defines.", header.m_nColourMapType);
        return false;
    }
    if (header.m_nBits != 24 && header.m_nBits != 32) {
        Utils::LogError("TGA : true-colour images of %u bits a pixel are not read (only 24 and 32).", header.m_nBits);
        return false;
    }
    if (header.m_nWidth == 0 || header.m_nHeight == 0) {
        Utils::LogError("TGA : the image has no pixels (%u x %u).", header.m_nWidth, header.m_nHeight);
        return false;
    }
    return true;
}

struct TgaImage
{
    u32 m_nWidth;
    u32 m_nHeight;
    u32 m_nBytesPerPixel;
    bool m_bTopOrigin;   // the file's first row is the top one
    bool m_bRightOrigin; // each file row runs from right to left
    std::vector<u8> m_Pixels;

    // Where the n-th pixel of the file goes in the top-down, left-to-right image.
    u8* Target(u64 n)
    {
        const u64 fileRow = n / m_nWidth;
        const u64 fileColumn = n % m_nWidth;
        const u64 row = m_bTopOrigin ? fileRow : m_nHeight - 1 - fileRow;
        const u64 column = m_bRightOrigin ? m_nWidth - 1 - fileColumn : fileColumn;
        return &m_Pixels[size_t((row * m_nWidth + column) * m_nBytesPerPixel)];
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
    TgaHeader header;
    if (!ReadHeader(reader, header)) {
        Utils::LogError("TGA : the header is cut short.");
        return RESULT_FAIL;
    }
    if (!CheckHeader(header))
        return RESULT_FAIL;
    // The image id and a colour map that a true-colour image does not use come
    // before the pixels.
    const u64 colourMapBytes =
        header.m_nColourMapType == 1 ? u64(header.m_nColourMapLength) * ((header.m_nColourMapEntryBits + 7u) / 8u) : 0;
    if (!reader.Skip(header.m_nIdLength) || !reader.Skip(colourMapBytes)) {
        Utils::LogError("TGA : the image id or colour map runs past the end of the file.");
        return RESULT_FAIL;
    }

    const bool runLength = header.m_nImageType == TYPE_RUN_LENGTH_TRUE_COLOUR;
    TgaImage image{header.m_nWidth,
                   header.m_nHeight,
                   u32(header.m_nBits) / 8,
                   (header.m_nDescriptor & DESCRIPTOR_TOP_ORIGIN) != 0,
                   (header.m_nDescriptor & DESCRIPTOR_RIGHT_ORIGIN) != 0,
                   {}};
    // Refuse before allocating: even a run-length file holds at least one packet
    // of 1 + bytes-per-pixel bytes for every 128 pixels.
    const u64 count = u64(image.m_nWidth) * image.m_nHeight;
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

    StoreSingleLevel(data, faceIndex, image.m_Pixels, image.m_nWidth, image.m_nHeight,
                     image.m_nBytesPerPixel == 4 ? Image::PIXEL_RGBA8 : Image::PIXEL_RGB8);
    data.m_bPremultiplied = 0;
    return RESULT_OK;
}

} // namespace ImageLib
