#include "Engine/Runtime/core_Configs.h"

#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const i32 INITIAL_VALUES[Configs::CONFIG_ELEMENTS] = {1024, 768, 0, 0, 0, 2, 1, 0, 0, 1, 1, 0};

// The render device's filter modes that elements 5's values select.
const u32 FILTER_MODES[] = {0, 6, 7, 8};
const i32 FILTER_COUNT = i32(sizeof(FILTER_MODES) / sizeof(FILTER_MODES[0]));

i32* Values()
{
    static i32 s_Values[Configs::CONFIG_ELEMENTS] = {1024, 768, 0, 0, 0, 2, 1, 0, 0, 1, 1, 0};
    return s_Values;
}

} // namespace

i32 Configs::get(u32 cElement)
{
    if (!ENGINE_ASSERT_TEXT(cElement < CONFIG_ELEMENTS, "cElement < CONFIG_ELEMENTS"))
        return 0;
    return Values()[cElement];
}

void Configs::set(u32 cElement, i32 value)
{
    if (!ENGINE_ASSERT_TEXT(cElement < CONFIG_ELEMENTS, "cElement < CONFIG_ELEMENTS"))
        return;
    if (Values()[cElement] == value)
        return;
    u32 nMode = 0;
    if (cElement == CONFIG_TEXTURE_FILTER && !TextureFilterMode(value, nMode))
        return;
    Values()[cElement] = value;
    const Root* const root = __PTR_GLOBAL->pRoot;
    if (root && (cElement == CONFIG_TEXTURE_FILTER || cElement == CONFIG_TEXTURE_FILTER_LEVEL))
        ApplyTextureFilter(root->pRenderDevice);
}

void Configs::reset()
{
    for (u32 i = 0; i < CONFIG_ELEMENTS; ++i)
        Values()[i] = INITIAL_VALUES[i];
}

bool Configs::TextureFilterMode(i32 nFilter, u32& nMode)
{
    if (nFilter < 0 || nFilter >= FILTER_COUNT) {
        Utils::LogError("Configs: texture filter %d is not 0 to %d; ignored", int(nFilter), int(FILTER_COUNT - 1));
        return false;
    }
    nMode = FILTER_MODES[nFilter];
    return true;
}

void Configs::ApplyTextureFilter(Rd::RenderDevice* device)
{
    u32 nMode = 0;
    if (!device || !TextureFilterMode(get(CONFIG_TEXTURE_FILTER), nMode))
        return;
    const i32 nLevel = get(CONFIG_TEXTURE_FILTER_LEVEL);
    device->SetDefaultTextureFilter(nMode, nLevel > 0 ? u32(nLevel) : 0u);
}

} // namespace Core
