// LINK: Engine
// Font files from the content: the bytes as a custom font's data, measured and
// drawn into a bitmap at a size and in a box taken from the first bytes.
#include <cstring>
#include <vector>

#include "Engine/Text/core_FontEntry.h"
#include "Engine/Text/core_UIFontResource.h"
#include "FuzzSupport.h"
#include "Tier0/Utils/util_DataBlob.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    if (size < 4)
        return 0;
    const u32 nPixelSize = data[0] % 64;
    const int boxWidth = int(data[1]) - 16;
    const u32 nAlign = data[2] % 3;
    const u32 nVertical = data[3] % 3;
    Core::FontEntry entry;
    entry.m_Name = "fuzz";
    entry.m_PlatformName = "fuzz";
    entry.m_pData = Utils::DataBlob::Create(data + 4, u32(size - 4), true);
    Core::UIFontResource* const resource = new Core::UIFontResource(entry, nPixelSize);
    Utils::SafeRelease(entry.m_pData);
    const Utils::String text("Fuzz AV\nwrap me \xC3\xA9\xE2\x80\xA8 text");
    resource->MeasureText(text, Utils::Dim<int>(boxWidth, 0));
    Utils::Dim<int> bitmap;
    std::vector<u8> rgba;
    resource->renderPixels(text, Utils::Dim<int>(boxWidth, 40), nAlign, nVertical, bitmap, rgba);
    resource->Release();
    return 0;
}
