// PNG decoding through libpng; half the inputs get the signature in front, and
// decoded RGB(A) images are encoded again.
#include "FuzzImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    u8 mode = 0;
    const auto header = [](FuzzImage::Input&, u8, std::vector<u8>& out) {
        static const u8 kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
        out.assign(kSignature, kSignature + 8);
    };
    const std::vector<u8> file = FuzzImage::MakeFile(data, size, mode, header);
    FuzzImage::DecodeWith(ImageLib::Image::FILE_FORMAT_PNG, file.data(), file.size(), 0, true);
    FuzzImage::LoadFile("fuzz.png", file);
    return 0;
}
