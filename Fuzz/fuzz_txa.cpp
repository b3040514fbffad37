// LINK: Engine
// A texture atlas file ("txa", XML) read from arbitrary bytes, then every
// picture asked for and given back. No device runs here, so the pictures come
// back without a texture; the reading of names, regions and flags is what is
// under test. Inputs whose first byte is odd start from a well-formed atlas
// and splice the rest of the input into one of its attribute values.
#include "FuzzSupport.h"

#include <string>

#include "Engine/Render2D/core_TextureAtlas.h"

namespace {

std::string MakeInput(const uint8_t* data, size_t size)
{
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!(data[0] & 1))
        return rest;
    static const char* const SLOTS[] = {"texture", "max_width", "rect", "rotated", "name"};
    const std::string slot = SLOTS[(data[0] >> 1) % 5];
    std::string atlas = "<atlas texture=\"sheet.tex\" max_width=\"256\">"
                        "<img name=\"a\" rect=\"1,2,3,4\" rotated=\"1\"/>"
                        "<img name=\"b\" rect=\"0,0,8,8\"/></atlas>";
    const size_t at = atlas.find(slot + "=\"");
    if (at != std::string::npos)
        atlas.insert(at + slot.size() + 2, rest);
    return atlas;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    if (size == 0)
        return 0;
    const std::string text = MakeInput(data, size);
    Core::TextureAtlas* const atlas = Core::TextureAtlas::getInstance();
    atlas->initWithData("fuzz.txa", reinterpret_cast<const u8*>(text.data()), u32(text.size()));
    for (const char* name : {"a", "b", ""}) {
        Core::TextureAtlas::IMAGE* const image = atlas->GetImage(name, Utils::URect<int>());
        if (image) {
            (void)image->Matches(name, Utils::URect<int>(0, 0, 1, 1));
            atlas->ReleaseImage(image);
        }
    }
    atlas->Clear();
    return 0;
}
