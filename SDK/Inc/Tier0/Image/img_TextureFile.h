#pragma once
// "TEXF" texture containers (versions 0x100001 to 0x100003): one or more
// encoded images (PNG, PowerVR, TGA, "RAWF") with the image kind and the face
// count, decoded into one image through the registered codecs.
#include "Tier0/Image/img_Image.h"

namespace ImageLib {

enum TextureFileVersion : u32
{
    TEXF_VERSION_1 = 0x100001, // 60-byte header, one embedded file
    TEXF_VERSION_2 = 0x100002, // chunk directory
    TEXF_VERSION_3 = 0x100003, // tagged chunks with sizes
};

// A new image, or null when the container or one of its images is damaged or
// cannot be decoded. The parameter passes through to every codec.
Image* LoadTexFile(Vfs::DataStream* stream, u64 param);

} // namespace ImageLib
