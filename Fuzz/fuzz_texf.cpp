// "TEXF" containers: raw inputs, and inputs given the magic and one of the
// three versions so that the chunk readers and the embedded codecs are reached.
#include "FuzzImage.h"
#include "Tier0/Image/img_TextureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    u8 mode = 0;
    const auto header = [](FuzzImage::Input&, u8 mode, std::vector<u8>& out) {
        out = {'T', 'E', 'X', 'F'};
        FuzzImage::PutU32(out, 0x100001 + (mode >> 1) % 3);
    };
    const std::vector<u8> file = FuzzImage::MakeFile(data, size, mode, header);
    FuzzImage::LoadStream("fuzz.tex", file, [](Vfs::DataStream* stream) { return ImageLib::LoadTexFile(stream, 0); });
    return 0;
}
