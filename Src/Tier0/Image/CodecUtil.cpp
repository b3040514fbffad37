#include "Image/CodecUtil.h"

#include <cstring>

#include "Tier0/Utils/util_Debug.h"

namespace ImageLib {

bool ByteReader::Read(void* out, u32 count)
{
    if (!Has(count))
        return false;
    if (count > 0)
        memcpy(out, m_pData + m_nPos, count);
    m_nPos += count;
    return true;
}

bool ByteReader::ReadU8(u8& out)
{
    return Read(&out, 1);
}

bool ByteReader::ReadU16(u16& out)
{
    u8 bytes[2];
    if (!Read(bytes, 2))
        return false;
    out = u16(bytes[0] | (bytes[1] << 8));
    return true;
}

bool ByteReader::ReadU32(u32& out)
{
    u8 bytes[4];
    if (!Read(bytes, 4))
        return false;
    out = u32(bytes[0]) | (u32(bytes[1]) << 8) | (u32(bytes[2]) << 16) | (u32(bytes[3]) << 24);
    return true;
}

bool ByteReader::Skip(u64 count)
{
    if (!Has(count))
        return false;
    m_nPos += u32(count);
    return true;
}

bool ByteReader::SeekTo(u64 offset)
{
    if (offset > m_nSize)
        return false;
    m_nPos = u32(offset);
    return true;
}

bool CheckFaceIndex(const Image::ImageData& data, i32 faceIndex, const char* codec)
{
    if (faceIndex < data.GetFaceCount())
        return true;
    Utils::LogError("%s : face %d does not exist.", codec, faceIndex);
    return false;
}

void StoreSingleLevel(Image::ImageData& data, i32 faceIndex, std::vector<u8>& pixels, u32 width, u32 height,
                      u32 pixelFormat)
{
    if (faceIndex < 0) {
        data.SetFaceCount(1);
        faceIndex = 0;
    }
    Image::MipLevel level;
    level.m_Data.swap(pixels);
    level.m_nWidth = width;
    level.m_nHeight = height;
    std::vector<Image::MipLevel>& levels = data.m_Faces[size_t(faceIndex)].m_Levels;
    levels.clear();
    levels.push_back(std::move(level));
    data.SetPixelFormat(pixelFormat);
}

} // namespace ImageLib
