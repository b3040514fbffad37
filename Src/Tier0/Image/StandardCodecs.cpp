#include "Tier0/Image/img_StandardCodecs.h"

#include "Tier0/Image/img_ImageHandlerMgr.h"

namespace ImageLib {

namespace {

template <class Codec> void Register(u32 fileFormat)
{
    Codec* codec = new Codec();
    if (!ImageHandlerMgr::AddHandler(fileFormat, codec))
        delete codec;
}

} // namespace

void RegisterStandardCodecs()
{
    Register<PNGCodec>(Image::FILE_FORMAT_PNG);
    Register<PVRCodec>(Image::FILE_FORMAT_PVR);
    Register<TGACodec>(Image::FILE_FORMAT_TGA);
    Register<RAWCodec>(Image::FILE_FORMAT_RAW);
}

} // namespace ImageLib
