#pragma once
// Encoders of the image files the engine reads, written from the formats
// themselves so that tests can check the decoders against known pixels.
// Pixels are given top-down, tightly packed, RGB(A) or grey(+alpha).
#include <string>
#include <vector>

namespace TestSupport {

typedef std::vector<unsigned char> Bytes;

// Appends a little-endian u32 / u16.
void AppendU32(Bytes& out, unsigned value);
void AppendU16(Bytes& out, unsigned value);
// Overwrites the u32 at an offset.
void SetU32(Bytes& out, size_t at, unsigned value);
// A copy of the bytes with the u32 at an offset replaced (for damaged fixtures).
Bytes WithU32(Bytes bytes, size_t at, unsigned value);
unsigned GetU32(const Bytes& bytes, size_t at);

// "RAWF": the 80-byte header, then the pixel bytes as given.
Bytes WriteRawf(unsigned pixelFormat, unsigned width, unsigned height, bool premultiplied, const Bytes& pixels);

// Where a TGA's rows start and what comes before its pixels. The default is the
// plain file: origin bottom-left, no image id, no colour map, display position 0, 0.
struct TgaLayout
{
    TgaLayout() : topOrigin(false), rightOrigin(false), xOrigin(0), yOrigin(0), unusedColourMapEntries(0) {}

    bool topOrigin;                  // descriptor bit 5: the first row in the file is the top one
    bool rightOrigin;                // descriptor bit 4: each row runs from right to left
    Bytes id;                        // the image id field (up to 255 bytes)
    unsigned xOrigin;                // display position fields, bytes 8 to 11
    unsigned yOrigin;
    unsigned unusedColourMapEntries; // a colour map of 24-bit entries that true-colour pixels do not use
};

// True-colour TGA of 24 or 32 bits from RGB(A) pixels; BGR(A) in the file, rows
// in the order the layout's origin gives. With runLength, runs of equal pixels
// become repeat packets and the rest literal packets (at most 128 pixels each).
Bytes WriteTga(unsigned width, unsigned height, unsigned bitsPerPixel, bool runLength, const Bytes& pixels,
               const TgaLayout& layout = TgaLayout());
// The 18-byte TGA header alone (image type 2 or 10), for hand-made packet data.
Bytes TgaHeader(unsigned imageType, unsigned width, unsigned height, unsigned bitsPerPixel);

// A PowerVR legacy texture (52-byte header, tag "PVR!"); each surface holds its levels back to back.
struct PvrDesc
{
    PvrDesc() : width(0), height(0), mipCount(0), pixelType(0x12), bitsPerPixel(32), alphaMask(0xFF000000u) {}

    unsigned width;             // level 0, pixels
    unsigned height;            // level 0, pixels
    unsigned mipCount;          // levels after the first
    unsigned pixelType;         // 0x12 RGBA, 0x15 RGB, 0x18 PVRTC 2-bit, 0x19 PVRTC 4-bit
    unsigned bitsPerPixel;      // header field
    unsigned alphaMask;         // header field; 0 = no alpha
    std::vector<Bytes> surfaces; // 1 or 6, all of one size
};
Bytes WritePvr(const PvrDesc& desc);

// PNG through libpng. colorType and bitDepth as in PNG (0 grey, 2 RGB, 3 palette,
// 4 grey+alpha, 6 RGBA); pixels packed as PNG rows expect them (for 16 bits,
// big-endian samples). palette: RGB triples; transparency: the tRNS chunk bytes.
struct PngDesc
{
    PngDesc() : width(0), height(0), colorType(6), bitDepth(8), interlaced(false) {}

    unsigned width;
    unsigned height;
    int colorType;
    int bitDepth;
    bool interlaced;
    Bytes pixels;       // row after row, each ceil(width * channels * bitDepth / 8) bytes
    Bytes palette;      // colour type 3
    Bytes transparency; // tRNS chunk, when not empty
};
Bytes EncodePng(const PngDesc& desc);
// 8-bit RGB (3 channels) or RGBA (4) PNG from tightly packed pixels.
Bytes EncodePng(unsigned width, unsigned height, unsigned channels, const Bytes& pixels);
// Decodes any PNG to 8-bit RGBA through libpng's simplified reader; false on failure.
bool DecodePngRgba(const Bytes& file, unsigned& width, unsigned& height, Bytes& rgba);

} // namespace TestSupport
