#pragma once
// The codecs the engine ships: PNG (libpng), PowerVR textures, TGA and the
// engine's raw "RAWF" images.
#include "Tier0/Image/img_ImageCodec.h"

namespace ImageLib {

// 8-bit PNG; decoded colours are stored premultiplied by alpha.
class PNGCodec : public ImageCodec
{
public:
    const char* GetExtension() const override { return "png"; }
    // RGB (3) and RGBA (4) pixels; premultiplied pixels are un-premultiplied first.
    Utils::DataBlob* Save(const u8* pixels, u32 pixelFormat, const Utils::Dim<u32>& size,
                          bool premultiplied) override;
    u32 Load(Utils::DataBlob* blob, Image::ImageData& data, i32 faceIndex, u64 param) override;
};

// PowerVR legacy texture (52-byte header), one surface or a cube of six; load only.
class PVRCodec : public ImageCodec
{
public:
    const char* GetExtension() const override { return "pvr"; }
    Utils::DataBlob* Save(const u8*, u32, const Utils::Dim<u32>&, bool) override { return nullptr; }
    // Always builds the image's faces itself, whatever the face index.
    u32 Load(Utils::DataBlob* blob, Image::ImageData& data, i32 faceIndex, u64 param) override;
};

// Uncompressed or run-length encoded true-colour TGA of 24 or 32 bits; load only.
class TGACodec : public ImageCodec
{
public:
    const char* GetExtension() const override { return "tga"; }
    Utils::DataBlob* Save(const u8*, u32, const Utils::Dim<u32>&, bool) override { return nullptr; }
    u32 Load(Utils::DataBlob* blob, Image::ImageData& data, i32 faceIndex, u64 param) override;
};

// "RAWF": an 80-byte header and the pixel bytes as they are in memory.
class RAWCodec : public ImageCodec
{
public:
    static const u32 MAGIC;          // "RAWF"
    static const u32 VERSION = 0x10001;
    static const u32 HEADER_SIZE = 80;

    const char* GetExtension() const override { return "raw"; }
    // RGB (3) and RGBA (4) pixels.
    Utils::DataBlob* Save(const u8* pixels, u32 pixelFormat, const Utils::Dim<u32>& size,
                          bool premultiplied) override;
    u32 Load(Utils::DataBlob* blob, Image::ImageData& data, i32 faceIndex, u64 param) override;
};

// Registers PNG (4), PVR (10), TGA (7) and RAW (11) with the image handler
// manager; a codec whose format is already taken is deleted.
void RegisterStandardCodecs();

} // namespace ImageLib
