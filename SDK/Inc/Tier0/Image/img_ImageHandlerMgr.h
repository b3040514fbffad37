#pragma once
// The registry of image codecs by file-format code. It owns the codecs and
// deletes them at program exit.
#include "Tier0/Utils/util_Types.h"

namespace ImageLib {

class ImageCodec;

class ImageHandlerMgr
{
public:
    // Registers the codec for the format and takes it over; false, changing
    // nothing, when the format already has a codec (the caller keeps and deletes
    // its own) or the codec is null.
    static bool AddHandler(u32 fileFormat, ImageCodec* codec);
    // The codec of the format, or null.
    static ImageCodec* GetHandler(u32 fileFormat);
};

} // namespace ImageLib
