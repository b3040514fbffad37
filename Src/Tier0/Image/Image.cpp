#include "Tier0/Image/img_Image.h"

#include "Tier0/Image/img_ImageCodec.h"
#include "Tier0/Image/img_ImageHandlerMgr.h"
#include "Tier0/Image/img_TextureFile.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace ImageLib {

void Image::ImageData::SetFaceCount(u32 count)
{
    m_Faces.clear();
    m_Faces.resize(count);
}

u32 Image::Load(Utils::DataBlob* blob, u32 fileFormat, i32 faceIndex, u64 param)
{
    m_Data.m_nFileFormat = fileFormat;
    ImageCodec* codec = ImageHandlerMgr::GetHandler(fileFormat);
    if (!codec) {
        Utils::LogError("Image : no codec for file format %u.", fileFormat);
        return RESULT_FAIL;
    }
    if (!blob)
        return RESULT_FAIL;
    return codec->Load(blob, m_Data, faceIndex, param);
}

Utils::DataBlob* Image::Save(const u8* pixels, u32 fileFormat, u32 pixelFormat, const Utils::Dim<u32>& size,
                             bool premultiplied)
{
    ImageCodec* codec = ImageHandlerMgr::GetHandler(fileFormat);
    if (!codec)
        return nullptr;
    return codec->Save(pixels, pixelFormat, size, premultiplied);
}

u32 Image::BytesPerPixel(u32 pixelFormat)
{
    switch (pixelFormat) {
    case PIXEL_L8:
    case PIXEL_A8: return 1;
    case PIXEL_LA8: return 2;
    case PIXEL_RGB8: return 3;
    case PIXEL_RGBA8: return 4;
    default: return 0;
    }
}

// PVRTC stores 8-byte blocks of 8 x 4 (2 bits a pixel) or 4 x 4 pixels
// (4 bits a pixel), at least 2 x 2 blocks.
u64 Image::LevelSize(u32 pixelFormat, u32 width, u32 height)
{
    const u64 blocksHigh = height < 8 ? 2 : height / 4;
    switch (pixelFormat) {
    case PIXEL_PVRTC2_RGB:
    case PIXEL_PVRTC2_RGBA: return 8 * u64(width < 16 ? 2 : width / 8) * blocksHigh;
    case PIXEL_PVRTC4_RGB:
    case PIXEL_PVRTC4_RGBA: return 8 * u64(width < 8 ? 2 : width / 4) * blocksHigh;
    default: return u64(width) * height * BytesPerPixel(pixelFormat);
    }
}

bool Image::IsComplete() const
{
    const u32 kind = m_Data.m_nImageKind;
    const u32 format = m_Data.m_nPixelFormat;
    if (kind != IMAGE_2D && kind != IMAGE_CUBE) {
        Utils::LogError("Image : unknown image kind %u.", kind);
        return false;
    }
    const size_t needed = kind == IMAGE_CUBE ? CUBE_FACE_COUNT : 1;
    if (m_Data.m_Faces.size() < needed) {
        Utils::LogError("Image : %u faces where %u are needed.", unsigned(m_Data.m_Faces.size()), unsigned(needed));
        return false;
    }
    if (BytesPerPixel(format) == 0 && !IsCompressed(format)) {
        Utils::LogError("Image : no pixel format.");
        return false;
    }
    for (size_t f = 0; f < m_Data.m_Faces.size(); ++f) {
        const ImageFace& face = m_Data.m_Faces[f];
        if (face.m_Levels.empty() || face.m_Levels[0].m_nWidth == 0 || face.m_Levels[0].m_nHeight == 0) {
            Utils::LogError("Image : face %u has no pixels.", unsigned(f));
            return false;
        }
        for (const MipLevel& level : face.m_Levels) {
            if (level.m_Data.size() != LevelSize(format, level.m_nWidth, level.m_nHeight)) {
                Utils::LogError("Image : face %u holds %u bytes for %u x %u pixels of format %u.", unsigned(f),
                                level.GetDataSize(), level.m_nWidth, level.m_nHeight, format);
                return false;
            }
        }
    }
    return true;
}

namespace {

// File formats that LoadImageFile decodes by extension.
bool FileFormatOfExtension(const Utils::String& extension, u32& format)
{
    static const struct { const char* extension; u32 format; } kFormats[] = {
        {"png", Image::FILE_FORMAT_PNG},
        {"dds", Image::FILE_FORMAT_DDS},
        {"blp", Image::FILE_FORMAT_BLP},
        {"pvr", Image::FILE_FORMAT_PVR},
    };
    for (const auto& entry : kFormats) {
        if (extension == entry.extension) {
            format = entry.format;
            return true;
        }
    }
    return false;
}

} // namespace

Image* LoadImageFile(Vfs::DataStream* stream)
{
    if (!stream)
        return nullptr;
    const Utils::String extension = stream->GetName().Extension().ToLower();
    if (extension == "tex")
        return LoadTexFile(stream, 0);
    u32 format = 0;
    if (!FileFormatOfExtension(extension, format)) {
        Utils::LogError("LoadImageFile [%s] : unknown image extension.", stream->GetName().c_str());
        return nullptr;
    }

    Utils::DataBlob* blob = stream->GetDataBlob(0, 0, false);
    Image* image = Image::Create();
    i32 faceIndex = -1;
    if (format == Image::FILE_FORMAT_PNG) {
        image->SetFaceCount(1);
        faceIndex = 0;
    }
    const u32 result = image->Load(blob, format, faceIndex, 0);
    Utils::SafeRelease(blob);
    if (result != RESULT_OK || !image->IsComplete()) {
        Utils::LogError("LoadImageFile [%s] : the image cannot be decoded.", stream->GetName().c_str());
        image->Release();
        return nullptr;
    }
    return image;
}

} // namespace ImageLib
