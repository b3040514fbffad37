#include "LibAux/Shell/aux_PickedPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Tier0/Image/img_Image.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

// One level's pixels as RGBA; false for a format without single bytes per channel.
bool ToRgba(const ImageLib::Image::MipLevel& level, u32 format, std::vector<u8>& rgba)
{
    const u32 channels = ImageLib::Image::BytesPerPixel(format);
    if (channels == 0 || ImageLib::Image::IsCompressed(format))
        return false;
    const size_t pixels = size_t(level.m_nWidth) * level.m_nHeight;
    if (level.m_Data.size() < pixels * channels)
        return false;
    rgba.resize(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        const u8* const in = &level.m_Data[i * channels];
        u8* const out = &rgba[i * 4];
        switch (format) {
        case ImageLib::Image::PIXEL_L8:
            out[0] = out[1] = out[2] = in[0];
            out[3] = 255;
            break;
        case ImageLib::Image::PIXEL_A8:
            out[0] = out[1] = out[2] = 0;
            out[3] = in[0];
            break;
        case ImageLib::Image::PIXEL_LA8:
            out[0] = out[1] = out[2] = in[0];
            out[3] = in[1];
            break;
        case ImageLib::Image::PIXEL_RGB8:
            std::copy(in, in + 3, out);
            out[3] = 255;
            break;
        default:
            std::copy(in, in + 4, out);
            break;
        }
    }
    return true;
}

// Each target pixel the average of the source pixels it covers.
std::vector<u8> Reduce(const std::vector<u8>& rgba, u32 width, u32 height, u32 newWidth, u32 newHeight)
{
    std::vector<u8> reduced(size_t(newWidth) * newHeight * 4);
    for (u32 y = 0; y < newHeight; ++y) {
        const u32 top = u32(u64(y) * height / newHeight);
        const u32 bottom = std::max(top + 1, u32(u64(y + 1) * height / newHeight));
        for (u32 x = 0; x < newWidth; ++x) {
            const u32 left = u32(u64(x) * width / newWidth);
            const u32 right = std::max(left + 1, u32(u64(x + 1) * width / newWidth));
            u32 sums[4] = {};
            for (u32 sy = top; sy < bottom; ++sy)
                for (u32 sx = left; sx < right; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sums[c] += rgba[(size_t(sy) * width + sx) * 4 + c];
            const u32 count = (bottom - top) * (right - left);
            for (int c = 0; c < 4; ++c)
                reduced[(size_t(y) * newWidth + x) * 4 + c] = u8((sums[c] + count / 2) / count);
        }
    }
    return reduced;
}

} // namespace

Utils::DataBlob* EncodePickedPicture(const ImageLib::Image& picture, float heightLimit)
{
    std::vector<u8> rgba;
    if (picture.GetFaceCount() < 1 || picture.GetFace(0).GetLevelCount() < 1 ||
        !ToRgba(picture.GetFace(0).m_Levels[0], picture.GetPixelFormat(), rgba)) {
        Utils::LogError("The picked picture is in a format that is not encoded again (%u).", picture.GetPixelFormat());
        return nullptr;
    }
    const ImageLib::Image::MipLevel& level = picture.GetFace(0).m_Levels[0];
    u32 width = level.m_nWidth;
    u32 height = level.m_nHeight;
    if (heightLimit >= 1.0f && float(height) > heightLimit) {
        const float factor = float(height) / heightLimit;
        const u32 newWidth = std::max(1u, u32(std::lround(float(width) / factor)));
        const u32 newHeight = std::max(1u, u32(std::lround(float(height) / factor)));
        rgba = Reduce(rgba, width, height, newWidth, newHeight);
        width = newWidth;
        height = newHeight;
    }
    Utils::DataBlob* const png = ImageLib::Image::Save(rgba.data(), ImageLib::Image::FILE_FORMAT_PNG,
                                                       ImageLib::Image::PIXEL_RGBA8, Utils::Dim<u32>(width, height),
                                                       picture.IsPremultiplied());
    if (!png)
        Utils::LogError("The picked picture (%u x %u) cannot be encoded as PNG.", width, height);
    return png;
}

} // namespace Aux
