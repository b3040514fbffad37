// "RAWF" decoding: raw inputs, and inputs with a valid magic and version and
// fields taken from the input; decoded images are saved and read back.
#include "FuzzImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    u8 mode = 0;
    const auto header = [](FuzzImage::Input& input, u8 mode, std::vector<u8>& out) {
        const u32 format = input.Byte() % 14;
        const u32 width = input.Byte();
        const u32 height = input.Byte();
        const u32 dataSize = (mode & 2) ? width * height * ImageLib::Image::BytesPerPixel(format) : input.Byte();
        const u32 header[7] = {0x46574152u, 0x10001, format, width, height, u32(mode >> 7), dataSize};
        for (u32 word : header)
            FuzzImage::PutU32(out, word);
        out.resize(out.size() + 52, 0);
    };
    const std::vector<u8> file = FuzzImage::MakeFile(data, size, mode, header);
    FuzzImage::DecodeWith(ImageLib::Image::FILE_FORMAT_RAW, file.data(), file.size(), 0, true);
    return 0;
}
