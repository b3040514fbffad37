#pragma once
// How many colours a packed picture has: what tells a drawn picture (a figure,
// its edge, the ground) from a plain plate or a square of one colour.
#include <set>
#include <string>

#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Image/img_Image.h"
#include "Tier0/Image/img_TextureFile.h"

namespace ShippedGame {

// A picture that says something has at least this many colours.
const size_t PICTURE_COLOURS = 3;

// The distinct colours of a texture file of the mounted content, every clear
// pixel counted as one colour; zero when it cannot be read.
inline size_t ColoursOf(const std::string& textureFile)
{
    Vfs::FileSystem* const files = Vfs::FileSystem::getInstance();
    Vfs::DataStream* const stream = files->CreateDataReader(Utils::String(textureFile.c_str()));
    if (!stream)
        return 0;
    ImageLib::Image* const image = ImageLib::LoadTexFile(stream, 0);
    files->CloseDataReader(stream);
    if (!image)
        return 0;
    std::set<u32> colours;
    if (image->GetFaceCount() > 0 && image->GetFace(0).GetLevelCount() > 0 &&
        image->GetPixelFormat() == ImageLib::Image::PIXEL_RGBA8) {
        const ImageLib::Image::MipLevel& level = image->GetFace(0).m_Levels[0];
        for (u32 i = 0; i + 4 <= level.GetDataSize(); i += 4) {
            const u8* const pixel = level.GetData() + i;
            colours.insert(pixel[3] == 0 ? 0u
                                         : u32(pixel[0]) | u32(pixel[1]) << 8 | u32(pixel[2]) << 16 | u32(pixel[3]) << 24);
        }
    }
    image->Release();
    return colours.size();
}

} // namespace ShippedGame
