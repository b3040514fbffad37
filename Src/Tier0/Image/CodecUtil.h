#pragma once
// Helpers shared by the codecs and the texture container reader.
#include <vector>

#include "Tier0/Image/img_Image.h"

namespace ImageLib {

// Little-endian reads over a byte range; every read is checked against what is
// left and a failed read moves nothing.
class ByteReader
{
public:
    ByteReader(const u8* data, u32 size) : m_pData(data), m_nSize(size) {}

    bool Has(u64 count) const { return count <= Remaining(); }
    bool ReadU8(u8& out);
    bool ReadU16(u16& out);
    bool ReadU32(u32& out);
    bool Read(void* out, u32 count);
    bool Skip(u64 count);
    // Moves to an offset from the start; false when it lies past the end.
    bool SeekTo(u64 offset);

    const u8* Current() const { return m_pData + m_nPos; }
    u32 Position() const { return m_nPos; }
    u32 Remaining() const { return m_nSize - m_nPos; }
    u32 Size() const { return m_nSize; }

private:
    const u8* m_pData;
    u32 m_nSize;
    u32 m_nPos = 0;
};

// True when the codec may decode into the face (a negative index asks it to make one face).
bool CheckFaceIndex(const Image::ImageData& data, i32 faceIndex, const char* codec);
// Gives the face (made first for a negative index) one level holding the pixels
// and sets both pixel-format fields.
void StoreSingleLevel(Image::ImageData& data, i32 faceIndex, std::vector<u8>& pixels, u32 width, u32 height,
                      u32 pixelFormat);

} // namespace ImageLib
