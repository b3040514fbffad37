// PowerVR texture decoding: raw inputs, and inputs with a header built from a
// few bytes (pixel type, small size, mip count, surface count) before the data.
#include "FuzzImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    u8 mode = 0;
    const auto header = [](FuzzImage::Input& input, u8 mode, std::vector<u8>& out) {
        static const u32 kTypes[4] = {0x12, 0x15, 0x18, 0x19};
        const u32 type = kTypes[(mode >> 1) & 3];
        const u32 width = input.Byte() % 65;
        const u32 height = input.Byte() % 65;
        const u32 mips = input.Byte() % 8;
        const u32 surfaceSize = input.Byte() * 4u;
        const u32 headerSize = (mode & 0x08) ? 52 : input.Byte();
        const u32 bits = type == 0x12 ? 32 : type == 0x15 ? 24 : (type == 0x18 ? 2 : 4);
        const u32 surfaces = (mode & 0x10) ? 6 : 1;
        const u32 header[13] = {headerSize, height, width, mips, type, surfaceSize, bits, 0xFF, 0xFF00, 0xFF0000,
                                (mode & 0x20) ? 0xFF000000u : 0, 0x21525650u, surfaces};
        for (u32 word : header)
            FuzzImage::PutU32(out, word);
    };
    const std::vector<u8> file = FuzzImage::MakeFile(data, size, mode, header);
    FuzzImage::DecodeWith(ImageLib::Image::FILE_FORMAT_PVR, file.data(), file.size(), -1);
    FuzzImage::LoadFile("fuzz.pvr", file);
    return 0;
}
