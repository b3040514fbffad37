// PNG through libpng, read and written through memory callbacks. libpng reports
// errors with longjmp, so the functions that call it set their jump point first
// and create no object with a destructor after it.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "Image/CodecUtil.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_MemFile.h"

namespace ImageLib {

namespace {

// Larger images are refused before anything is allocated for them.
const u32 kMaxDimension = 16384;
// Deflate packs at most about 1032 bytes into one; a PNG that claims more pixel
// bytes than that allows is damaged, whatever its header says.
const u64 kMaxInflateRatio = 1100;
const u64 kMinDecodedBudget = 1 << 20;

void OnPngError(png_structp png, png_const_charp message)
{
    Utils::LogError("PNG : %s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void ReadFromMemFile(png_structp png, png_bytep out, png_size_t length)
{
    Utils::MemFileReader* reader = static_cast<Utils::MemFileReader*>(png_get_io_ptr(png));
    if (length > reader->GetRemaining() || reader->Read(out, u32(length)) != length)
        png_error(png, "read past the end of the file");
}

void WriteToMemFile(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<Utils::MemFileWriter*>(png_get_io_ptr(png))->Write(data, u32(length));
}

void FlushNothing(png_structp) {}

u32 PixelFormatOfColorType(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY: return Image::PIXEL_L8;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return Image::PIXEL_LA8;
    case PNG_COLOR_TYPE_RGB: return Image::PIXEL_RGB8;
    case PNG_COLOR_TYPE_RGB_ALPHA: return Image::PIXEL_RGBA8;
    default: return Image::PIXEL_NONE;
    }
}

// What one decode produced.
struct DecodedPng
{
    std::vector<u8> m_Pixels;
    std::vector<png_bytep> m_Rows;
    u32 m_nWidth = 0;
    u32 m_nHeight = 0;
    u32 m_nPixelFormat = Image::PIXEL_NONE;
};

// Colour channels become trunc(c * (a / 255)), a divided first as a float.
void Premultiply(std::vector<u8>& pixels, u32 bytesPerPixel)
{
    const u32 alphaIndex = bytesPerPixel - 1;
    for (size_t p = 0; p + alphaIndex < pixels.size(); p += bytesPerPixel) {
        const float alpha = float(pixels[p + alphaIndex]) / 255.0f;
        for (u32 c = 0; c < alphaIndex; ++c)
            pixels[p + c] = u8(float(pixels[p + c]) * alpha);
    }
}

// Runs libpng over the reader; false on any decoder error or refused size.
bool DecodePng(png_structp png, png_infop info, Utils::MemFileReader* reader, DecodedPng& out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;

    png_set_read_fn(png, reader, ReadFromMemFile);
    png_set_user_limits(png, kMaxDimension, kMaxDimension);
    png_read_info(png, info);

    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (bitDepth < 8)
        png_set_packing(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    out.m_nWidth = png_get_image_width(png, info);
    out.m_nHeight = png_get_image_height(png, info);
    out.m_nPixelFormat = PixelFormatOfColorType(png_get_color_type(png, info));
    const u32 bytesPerPixel = Image::BytesPerPixel(out.m_nPixelFormat);
    const u64 rowBytes = u64(out.m_nWidth) * bytesPerPixel;
    const u64 total = rowBytes * out.m_nHeight;
    const u64 budget = u64(reader->GetSize()) * kMaxInflateRatio + kMinDecodedBudget;
    if (bytesPerPixel == 0 || png_get_bit_depth(png, info) != 8 || png_get_rowbytes(png, info) != rowBytes)
        png_error(png, "unsupported pixel layout");
    if (total > budget)
        png_error(png, "image larger than its compressed data allows");

    out.m_Pixels.assign(size_t(total), 0);
    out.m_Rows.resize(out.m_nHeight);
    for (u32 y = 0; y < out.m_nHeight; ++y)
        out.m_Rows[y] = out.m_Pixels.data() + y * rowBytes;
    png_read_image(png, out.m_Rows.data());
    png_read_end(png, nullptr);
    return true;
}

bool EncodePng(png_structp png, png_infop info, Utils::MemFileWriter* writer, const std::vector<png_bytep>& rows,
               u32 width, u32 height, int colorType)
{
    if (setjmp(png_jmpbuf(png)))
        return false;

    png_set_write_fn(png, writer, WriteToMemFile, FlushNothing);
    png_set_IHDR(png, info, width, height, 8, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    return true;
}

} // namespace

u32 PNGCodec::Load(Utils::DataBlob* blob, Image::ImageData& data, i32 faceIndex, u64 param)
{
    if (!CheckFaceIndex(data, faceIndex, "PNG"))
        return RESULT_FAIL;
    if (blob->GetSize() < 8 || png_sig_cmp(blob->GetData(), 0, 8) != 0) {
        Utils::LogError("PNG : not a PNG file.");
        return RESULT_FAIL;
    }

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    Utils::MemFileReader* reader = Utils::MemFileReader::Create(blob);
    DecodedPng decoded;
    const bool decodedOk = info && DecodePng(png, info, reader, decoded);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    reader->Release();
    if (!decodedOk)
        return RESULT_FAIL;

    const u32 bytesPerPixel = Image::BytesPerPixel(decoded.m_nPixelFormat);
    if (bytesPerPixel == 2 || bytesPerPixel == 4)
        Premultiply(decoded.m_Pixels, bytesPerPixel);

    StoreSingleLevel(data, faceIndex, decoded.m_Pixels, decoded.m_nWidth, decoded.m_nHeight, decoded.m_nPixelFormat);
    data.m_bPremultiplied = 1;
    return RESULT_OK;
}

Utils::DataBlob* PNGCodec::Save(const u8* pixels, u32 pixelFormat, const Utils::Dim<u32>& size, bool premultiplied)
{
    if (!pixels || size.width == 0 || size.height == 0 || size.width > kMaxDimension || size.height > kMaxDimension)
        return nullptr;
    if (pixelFormat != Image::PIXEL_RGB8 && pixelFormat != Image::PIXEL_RGBA8)
        return nullptr;

    const u32 bytesPerPixel = Image::BytesPerPixel(pixelFormat);
    const size_t rowBytes = size_t(size.width) * bytesPerPixel;
    std::vector<u8> straight;
    if (premultiplied && pixelFormat == Image::PIXEL_RGBA8) {
        // Each colour channel becomes c * 255 / a, truncated, low 8 bits kept;
        // a pixel without alpha keeps 0.
        straight.assign(pixels, pixels + rowBytes * size.height);
        for (size_t p = 0; p < straight.size(); p += 4) {
            const u32 alpha = straight[p + 3];
            for (u32 c = 0; c < 3; ++c)
                straight[p + c] = alpha ? u8(u32(straight[p + c]) * 255 / alpha) : 0;
        }
        pixels = straight.data();
    }
    std::vector<png_bytep> rows(size.height);
    for (u32 y = 0; y < size.height; ++y)
        rows[y] = const_cast<png_bytep>(pixels + y * rowBytes);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    Utils::MemFileWriter* writer = Utils::MemFileWriter::Create();
    const int colorType = pixelFormat == Image::PIXEL_RGBA8 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    const bool encoded = info && EncodePng(png, info, writer, rows, size.width, size.height, colorType);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    Utils::DataBlob* blob = encoded ? Utils::DataBlob::Create(writer->GetData(), writer->GetSize(), true) : nullptr;
    writer->Release();
    return blob;
}

} // namespace ImageLib
