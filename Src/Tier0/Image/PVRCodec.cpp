// PowerVR legacy textures (header version 2): one surface, or six making a cube map.
#include "Image/CodecUtil.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Utils/util_Debug.h"

namespace ImageLib {

namespace {

const u32 kTag = MakeFourCC('P', 'V', 'R', '!');
// More levels than this would halve a 32-bit size past zero.
const u32 kMaxMipCount = 31;

enum PvrPixelType : u32
{
    PVR_RGBA8888 = 0x12,
    PVR_RGB888 = 0x15,
    PVR_PVRTC2 = 0x18,
    PVR_PVRTC4 = 0x19,
};

// The cube's faces come from the surfaces in this order.
const u32 kCubeSurfaceOfFace[Image::CUBE_FACE_COUNT] = {0, 1, 3, 2, 4, 5};

struct PvrHeader
{
    u32 m_nHeaderSize;
    u32 m_nHeight;
    u32 m_nWidth;
    u32 m_nMipCount;
    u32 m_nFlags;       // pixel type in the low byte
    u32 m_nSurfaceSize; // bytes of one surface with its levels
    u32 m_nBitsPerPixel;
    u32 m_nRedMask;
    u32 m_nGreenMask;
    u32 m_nBlueMask;
    u32 m_nAlphaMask;
    u32 m_nTag;
    u32 m_nSurfaceCount;
};

bool ReadHeader(ByteReader& reader, PvrHeader& header)
{
    u32* fields[] = {&header.m_nHeaderSize, &header.m_nHeight,    &header.m_nWidth,         &header.m_nMipCount,
                     &header.m_nFlags,      &header.m_nSurfaceSize, &header.m_nBitsPerPixel, &header.m_nRedMask,
                     &header.m_nGreenMask,  &header.m_nBlueMask,  &header.m_nAlphaMask,     &header.m_nTag,
                     &header.m_nSurfaceCount};
    for (u32* field : fields)
        if (!reader.ReadU32(*field))
            return false;
    return true;
}

// The image pixel format of a header; PIXEL_NONE for types without a defined layout.
u32 PixelFormatOf(const PvrHeader& header)
{
    const bool alpha = header.m_nAlphaMask != 0;
    switch (header.m_nFlags & 0xFF) {
    case PVR_PVRTC2: return alpha ? Image::PIXEL_PVRTC2_RGBA : Image::PIXEL_PVRTC2_RGB;
    case PVR_PVRTC4: return alpha ? Image::PIXEL_PVRTC4_RGBA : Image::PIXEL_PVRTC4_RGB;
    // Level sizes follow the header's bits per pixel, which must then match the pixels.
    case PVR_RGBA8888: return header.m_nBitsPerPixel == 32 ? Image::PIXEL_RGBA8 : Image::PIXEL_NONE;
    case PVR_RGB888: return header.m_nBitsPerPixel == 24 ? Image::PIXEL_RGB8 : Image::PIXEL_NONE;
    default: return Image::PIXEL_NONE;
    }
}

// Copies one surface's levels, each half the size of the one before.
bool ReadSurface(const Utils::DataBlob* blob, const PvrHeader& header, u32 surface, u32 pixelFormat,
                 Image::ImageFace& face)
{
    u64 offset = u64(header.m_nHeaderSize) + u64(surface) * header.m_nSurfaceSize;
    face.m_Levels.resize(header.m_nMipCount + 1);
    for (u32 i = 0; i < face.m_Levels.size(); ++i) {
        Image::MipLevel& level = face.m_Levels[i];
        level.m_nWidth = header.m_nWidth >> i;
        level.m_nHeight = header.m_nHeight >> i;
        const u64 size = Image::LevelSize(pixelFormat, level.m_nWidth, level.m_nHeight);
        if (offset > blob->GetSize() || size > blob->GetSize() - offset)
            return false;
        const u8* source = blob->GetData() + offset;
        level.m_Data.assign(source, source + size);
        offset += size;
    }
    return true;
}

} // namespace

u32 PVRCodec::Load(Utils::DataBlob* blob, Image::ImageData& data, i32 faceIndex, u64 param)
{
    ByteReader reader(blob->GetData(), blob->GetSize());
    PvrHeader header;
    if (!ReadHeader(reader, header) || header.m_nTag != kTag) {
        Utils::LogError("PVR : not a PowerVR texture.");
        return RESULT_FAIL;
    }
    const u32 pixelFormat = PixelFormatOf(header);
    if (pixelFormat == Image::PIXEL_NONE) {
        Utils::LogError("PVR : unsupported pixel type 0x%x with %u bits a pixel.", header.m_nFlags & 0xFF,
                        header.m_nBitsPerPixel);
        return RESULT_FAIL;
    }
    if (header.m_nSurfaceCount != 1 && header.m_nSurfaceCount != Image::CUBE_FACE_COUNT) {
        Utils::LogError("PVR : %u surfaces (1 or 6 are read).", header.m_nSurfaceCount);
        return RESULT_FAIL;
    }
    if (header.m_nMipCount > kMaxMipCount || header.m_nWidth == 0 || header.m_nHeight == 0) {
        Utils::LogError("PVR : bad size %u x %u with %u mip maps.", header.m_nWidth, header.m_nHeight,
                        header.m_nMipCount);
        return RESULT_FAIL;
    }

    const bool cube = header.m_nSurfaceCount == Image::CUBE_FACE_COUNT;
    std::vector<Image::ImageFace> faces(header.m_nSurfaceCount);
    for (u32 f = 0; f < faces.size(); ++f) {
        const u32 surface = cube ? kCubeSurfaceOfFace[f] : 0;
        if (!ReadSurface(blob, header, surface, pixelFormat, faces[f])) {
            Utils::LogError("PVR : surface %u runs past the end of the file.", surface);
            return RESULT_FAIL;
        }
    }
    data.m_Faces.swap(faces);
    data.m_nImageKind = cube ? Image::IMAGE_CUBE : Image::IMAGE_2D;
    data.SetPixelFormat(pixelFormat);
    return RESULT_OK;
}

} // namespace ImageLib
