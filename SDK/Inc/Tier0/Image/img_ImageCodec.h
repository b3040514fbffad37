#pragma once
// Decoder and encoder of one image file format, registered per file-format
// code with the image handler manager.
#include "Tier0/Image/img_Image.h"

namespace ImageLib {

class ImageCodec
{
public:
    ImageCodec() = default;
    virtual ~ImageCodec() = default;
    ImageCodec(const ImageCodec&) = delete;
    ImageCodec& operator=(const ImageCodec&) = delete;

    // Lower-case file extension ("png").
    virtual const char* GetExtension() const = 0;
    // The encoded file for tightly packed, top-down pixels; null when the codec
    // cannot encode them.
    virtual Utils::DataBlob* Save(const u8* pixels, u32 pixelFormat, const Utils::Dim<u32>& size,
                                  bool premultiplied) = 0;
    // Decodes the blob into the face of the given index (-1: the codec makes the
    // faces itself); 0, or 31 with the image data's faces left as they were.
    virtual u32 Load(Utils::DataBlob* blob, Image::ImageData& data, i32 faceIndex, u64 param) = 0;
};

} // namespace ImageLib
