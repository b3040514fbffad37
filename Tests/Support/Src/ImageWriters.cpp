// Image file encoders for fixtures.
#include "TestSupport/ImageWriters.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <stdexcept>

namespace TestSupport {

void AppendU32(Bytes& out, unsigned value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

void AppendU16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void SetU32(Bytes& out, size_t at, unsigned value)
{
    for (int i = 0; i < 4; ++i)
        out.at(at + i) = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

Bytes WithU32(Bytes bytes, size_t at, unsigned value)
{
    SetU32(bytes, at, value);
    return bytes;
}

unsigned GetU32(const Bytes& bytes, size_t at)
{
    return unsigned(bytes.at(at)) | (unsigned(bytes.at(at + 1)) << 8) | (unsigned(bytes.at(at + 2)) << 16) |
           (unsigned(bytes.at(at + 3)) << 24);
}

Bytes WriteRawf(unsigned pixelFormat, unsigned width, unsigned height, bool premultiplied, const Bytes& pixels)
{
    Bytes out = {'R', 'A', 'W', 'F'};
    AppendU32(out, 0x10001);
    AppendU32(out, pixelFormat);
    AppendU32(out, width);
    AppendU32(out, height);
    AppendU32(out, premultiplied ? 1 : 0);
    AppendU32(out, unsigned(pixels.size()));
    out.resize(out.size() + 52, 0);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

Bytes TgaHeader(unsigned imageType, unsigned width, unsigned height, unsigned bitsPerPixel)
{
    Bytes out(12, 0);
    out[2] = static_cast<unsigned char>(imageType);
    AppendU16(out, width);
    AppendU16(out, height);
    out.push_back(static_cast<unsigned char>(bitsPerPixel));
    out.push_back(bitsPerPixel == 32 ? 8 : 0); // alpha bits; origin bottom-left
    return out;
}

namespace {

// The file's pixel order: rows from the layout's origin, BGR(A).
std::vector<Bytes> FilePixels(unsigned width, unsigned height, unsigned bytesPerPixel, const Bytes& pixels,
                              const TgaLayout& layout)
{
    if (pixels.size() != size_t(width) * height * bytesPerPixel)
        throw std::invalid_argument("WriteTga: pixel count does not match the size");
    std::vector<Bytes> out;
    for (unsigned fileRow = 0; fileRow < height; ++fileRow) {
        const unsigned row = layout.topOrigin ? fileRow : height - 1 - fileRow;
        for (unsigned fileColumn = 0; fileColumn < width; ++fileColumn) {
            const unsigned x = layout.rightOrigin ? width - 1 - fileColumn : fileColumn;
            const unsigned char* p = &pixels[(size_t(row) * width + x) * bytesPerPixel];
            Bytes pixel = {p[2], p[1], p[0]};
            if (bytesPerPixel == 4)
                pixel.push_back(p[3]);
            out.push_back(pixel);
        }
    }
    return out;
}

void AppendRunLength(Bytes& out, const std::vector<Bytes>& pixels)
{
    size_t i = 0;
    while (i < pixels.size()) {
        size_t run = 1;
        while (i + run < pixels.size() && run < 128 && pixels[i + run] == pixels[i])
            ++run;
        if (run > 1) {
            out.push_back(static_cast<unsigned char>(0x80 | (run - 1)));
            out.insert(out.end(), pixels[i].begin(), pixels[i].end());
            i += run;
            continue;
        }
        size_t literal = 1;
        while (i + literal < pixels.size() && literal < 128 &&
               !(i + literal + 1 < pixels.size() && pixels[i + literal + 1] == pixels[i + literal]))
            ++literal;
        out.push_back(static_cast<unsigned char>(literal - 1));
        for (size_t k = 0; k < literal; ++k)
            out.insert(out.end(), pixels[i + k].begin(), pixels[i + k].end());
        i += literal;
    }
}

} // namespace

Bytes WriteTga(unsigned width, unsigned height, unsigned bitsPerPixel, bool runLength, const Bytes& pixels,
               const TgaLayout& layout)
{
    if (layout.id.size() > 255)
        throw std::invalid_argument("WriteTga: an image id holds at most 255 bytes");
    Bytes out = TgaHeader(runLength ? 10 : 2, width, height, bitsPerPixel);
    out[0] = static_cast<unsigned char>(layout.id.size());
    if (layout.unusedColourMapEntries != 0) {
        out[1] = 1;
        out[5] = static_cast<unsigned char>(layout.unusedColourMapEntries & 0xFF);
        out[6] = static_cast<unsigned char>(layout.unusedColourMapEntries >> 8);
        out[7] = 24;
    }
    out[8] = static_cast<unsigned char>(layout.xOrigin & 0xFF);
    out[9] = static_cast<unsigned char>(layout.xOrigin >> 8);
    out[10] = static_cast<unsigned char>(layout.yOrigin & 0xFF);
    out[11] = static_cast<unsigned char>(layout.yOrigin >> 8);
    out[17] |= (layout.rightOrigin ? 0x10 : 0) | (layout.topOrigin ? 0x20 : 0);
    out.insert(out.end(), layout.id.begin(), layout.id.end());
    for (unsigned entry = 0; entry < layout.unusedColourMapEntries * 3; ++entry)
        out.push_back(static_cast<unsigned char>(entry * 53 + 7));

    const std::vector<Bytes> filePixels = FilePixels(width, height, bitsPerPixel / 8, pixels, layout);
    if (runLength) {
        AppendRunLength(out, filePixels);
    } else {
        for (const Bytes& pixel : filePixels)
            out.insert(out.end(), pixel.begin(), pixel.end());
    }
    return out;
}

Bytes WritePvr(const PvrDesc& desc)
{
    const size_t surfaceSize = desc.surfaces.empty() ? 0 : desc.surfaces[0].size();
    Bytes out;
    const unsigned header[] = {52,
                               desc.height,
                               desc.width,
                               desc.mipCount,
                               desc.pixelType,
                               unsigned(surfaceSize),
                               desc.bitsPerPixel,
                               0x000000FFu,
                               0x0000FF00u,
                               0x00FF0000u,
                               desc.alphaMask,
                               0x21525650u, // "PVR!"
                               unsigned(desc.surfaces.size())};
    for (unsigned word : header)
        AppendU32(out, word);
    for (const Bytes& surface : desc.surfaces) {
        if (surface.size() != surfaceSize)
            throw std::invalid_argument("WritePvr: surfaces differ in size");
        out.insert(out.end(), surface.begin(), surface.end());
    }
    return out;
}

namespace {

void AppendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

void OnPngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Every libpng call after the jump point; only trivially destructible locals here.
bool WritePngRows(png_structp png, png_infop info, const PngDesc& desc, png_bytepp rows, Bytes* out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, AppendToBytes, FlushNothing);
    png_set_IHDR(png, info, desc.width, desc.height, desc.bitDepth, desc.colorType,
                 desc.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!desc.palette.empty())
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(desc.palette.data()),
                     int(desc.palette.size() / 3));
    if (!desc.transparency.empty()) {
        png_color_16 grey;
        memset(&grey, 0, sizeof(grey));
        if (desc.colorType == PNG_COLOR_TYPE_GRAY && desc.transparency.size() >= 2) {
            grey.gray = png_uint_16((desc.transparency[0] << 8) | desc.transparency[1]);
            png_set_tRNS(png, info, nullptr, 0, &grey);
        } else {
            png_set_tRNS(png, info, desc.transparency.data(), int(desc.transparency.size()), nullptr);
        }
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

int ChannelsOf(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    default: return 4;
    }
}

} // namespace

Bytes EncodePng(const PngDesc& desc)
{
    const size_t rowBytes = (size_t(desc.width) * ChannelsOf(desc.colorType) * desc.bitDepth + 7) / 8;
    if (desc.pixels.size() != rowBytes * desc.height)
        throw std::invalid_argument("EncodePng: pixel bytes do not match the size");

    Bytes out;
    std::vector<png_bytep> rows(desc.height);
    for (unsigned y = 0; y < desc.height; ++y)
        rows[y] = const_cast<png_bytep>(desc.pixels.data() + y * rowBytes);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool written = WritePngRows(png, info, desc, rows.data(), &out);
    png_destroy_write_struct(&png, &info);
    if (!written)
        throw std::runtime_error("EncodePng: libpng refused the image");
    return out;
}

Bytes EncodePng(unsigned width, unsigned height, unsigned channels, const Bytes& pixels)
{
    PngDesc desc;
    desc.width = width;
    desc.height = height;
    desc.colorType = channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    desc.pixels = pixels;
    return EncodePng(desc);
}

bool DecodePngRgba(const Bytes& file, unsigned& width, unsigned& height, Bytes& rgba)
{
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = image.width;
    height = image.height;
    return true;
}

} // namespace TestSupport
