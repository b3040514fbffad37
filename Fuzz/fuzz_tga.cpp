// TGA decoding: raw inputs, and inputs whose header is built from a few bytes
// (type, small size, depth, origin corner; with mode bit 7 an image id and an
// unused colour map whose lengths come from the input, and display position
// fields) so that the pixel and packet paths are reached.
#include "FuzzImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    u8 mode = 0;
    const auto header = [](FuzzImage::Input& input, u8 mode, std::vector<u8>& out) {
        static const u8 kDepths[4] = {24, 32, 16, 8};
        const u8 type = (mode & 2) ? 10 : 2;
        const u8 width = input.Byte() % 33;
        const u8 height = input.Byte() % 33;
        const u8 idLength = (mode & 0x80) ? input.Byte() % 16 : 0;
        const u8 mapEntries = (mode & 0x80) ? input.Byte() % 4 : 0;
        const u8 mapType = mapEntries ? 1 : 0;
        const u8 mapBits = mapEntries ? 24 : 0;
        const u8 descriptor = mode & 0x30; // bit 4 right, bit 5 top
        out = {idLength, mapType, type, 0, 0, mapEntries, 0, mapBits, idLength, 0, 7, 0, width, 0, height, 0,
               kDepths[(mode >> 2) & 3], descriptor};
    };
    const std::vector<u8> file = FuzzImage::MakeFile(data, size, mode, header);
    FuzzImage::DecodeWith(ImageLib::Image::FILE_FORMAT_TGA, file.data(), file.size(), (mode & 0x40) ? -1 : 0);
    return 0;
}
