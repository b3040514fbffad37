#pragma once
// A decoded pixel image: one face (six for a cube map), each a chain of mip
// levels with raw pixel bytes, rows top-down, channels tightly packed in the
// order of the pixel format.
#include <vector>

#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Dim.h"

namespace Vfs {
class DataStream;
}

namespace ImageLib {

class Image : public Utils::RefCount
{
public:
    // The codec that decoded (or encodes) an image.
    enum FileFormat : u32
    {
        FILE_FORMAT_PNG = 4,
        FILE_FORMAT_DDS = 6,
        FILE_FORMAT_TGA = 7,
        FILE_FORMAT_BLP = 9,
        FILE_FORMAT_PVR = 10,
        FILE_FORMAT_RAW = 11,
        FILE_FORMAT_NONE = 12, // a new image
    };

    enum PixelFormat : u32
    {
        PIXEL_L8 = 0,           // luminance
        PIXEL_A8 = 1,           // alpha
        PIXEL_LA8 = 2,          // luminance, alpha
        PIXEL_RGB8 = 3,
        PIXEL_RGBA8 = 4,
        PIXEL_PVRTC2_RGB = 9,   // compressed, 2 bits a pixel
        PIXEL_PVRTC4_RGB = 10,  // compressed, 4 bits a pixel
        PIXEL_PVRTC2_RGBA = 11,
        PIXEL_PVRTC4_RGBA = 12,
        PIXEL_NONE = 13,        // a new image
    };

    enum ImageKind : u32
    {
        IMAGE_2D = 1,
        IMAGE_CUBE = 3, // six faces
    };

    static const u32 CUBE_FACE_COUNT = 6;

    struct MipLevel
    {
        std::vector<u8> m_Data; // pixel bytes
        u32 m_nWidth = 0;       // pixels
        u32 m_nHeight = 0;      // pixels
        u32 m_nDepth = 1;       // always 1

        const u8* GetData() const { return m_Data.data(); }
        u32 GetDataSize() const { return u32(m_Data.size()); }
    };

    struct ImageFace
    {
        std::vector<MipLevel> m_Levels; // level 0 is the full size

        u32 GetLevelCount() const { return u32(m_Levels.size()); }
    };

    // The part of the image the codecs fill.
    struct ImageData
    {
        std::vector<ImageFace> m_Faces;
        u32 m_nPixelFormat = PIXEL_NONE;
        u32 m_nSrcPixelFormat = PIXEL_NONE; // set by every codec to the same code
        u32 m_nImageKind = IMAGE_2D;
        u8 m_bPremultiplied = 0;            // colour channels multiplied by alpha
        u32 m_nInfo = 0;                    // texture container information word
        u32 m_nFileFormat = FILE_FORMAT_NONE;

        // Frees the faces and makes n empty ones.
        void SetFaceCount(u32 count);
        void ClearFaces() { m_Faces.clear(); }
        i32 GetFaceCount() const { return i32(m_Faces.size()); }
        // Sets both pixel-format fields.
        void SetPixelFormat(u32 format) { m_nPixelFormat = format; m_nSrcPixelFormat = format; }
    };

    // A new, empty image holding one reference.
    static Image* Create() { return new Image(); }

    // Records the file format and decodes the blob with its codec into the face
    // (-1: the codec builds the faces); 31 without a codec or when decoding fails.
    u32 Load(Utils::DataBlob* blob, u32 fileFormat, i32 faceIndex, u64 param);
    // Encodes pixels with the codec of the file format; null without a codec or on failure.
    static Utils::DataBlob* Save(const u8* pixels, u32 fileFormat, u32 pixelFormat, const Utils::Dim<u32>& size,
                                 bool premultiplied);

    // True when a texture can be built from the image: a known kind with its faces
    // (six for a cube map), every face with levels, and every level holding exactly
    // the bytes its size and pixel format need. Logs the reason when not.
    bool IsComplete() const;

    ImageData& GetImageData() { return m_Data; }
    const ImageData& GetImageData() const { return m_Data; }
    i32 GetFaceCount() const { return m_Data.GetFaceCount(); }
    const ImageFace& GetFace(u32 index) const { return m_Data.m_Faces[index]; }
    void SetFaceCount(u32 count) { m_Data.SetFaceCount(count); }
    void ClearFaces() { m_Data.ClearFaces(); }
    u32 GetPixelFormat() const { return m_Data.m_nPixelFormat; }
    u32 GetSrcPixelFormat() const { return m_Data.m_nSrcPixelFormat; }
    u32 GetImageKind() const { return m_Data.m_nImageKind; }
    void SetImageKind(u32 kind) { m_Data.m_nImageKind = kind; }
    bool IsPremultiplied() const { return m_Data.m_bPremultiplied != 0; }
    u32 GetInfo() const { return m_Data.m_nInfo; }
    u32 GetFileFormat() const { return m_Data.m_nFileFormat; }

    // Bytes a pixel takes in an uncompressed format (0 to 4); 0 for any other code.
    static u32 BytesPerPixel(u32 pixelFormat);
    static bool IsCompressed(u32 pixelFormat)
    {
        return pixelFormat >= PIXEL_PVRTC2_RGB && pixelFormat <= PIXEL_PVRTC4_RGBA;
    }
    // Byte size of one level of width x height in the format; 0 for formats
    // without a defined size. 64-bit so that no header value can overflow it.
    static u64 LevelSize(u32 pixelFormat, u32 width, u32 height);

private:
    Image() = default;
    ~Image() override = default;

    ImageData m_Data;
};

// Decodes a stream by the extension of its name ("tex", "png", "dds", "blp",
// "pvr", case ignored); a new image, or null when the extension is unknown or
// the image cannot be decoded completely.
Image* LoadImageFile(Vfs::DataStream* stream);

} // namespace ImageLib
