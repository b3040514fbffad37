#include "Engine/Runtime/core_Configs.h"

#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const u32 DEFAULTS[Configs::CONFIG_ELEMENTS] = {1024, 768, 0, 0, 0, 2, 1, 0, 0, 1, 1, 0};

u32* Values()
{
    static u32 s_Values[Configs::CONFIG_ELEMENTS] = {1024, 768, 0, 0, 0, 2, 1, 0, 0, 1, 1, 0};
    return s_Values;
}

} // namespace

u32 Configs::get(u32 cElement)
{
    if (!ENGINE_ASSERT_TEXT(cElement < CONFIG_ELEMENTS, "cElement < CONFIG_ELEMENTS"))
        return 0;
    return Values()[cElement];
}

void Configs::set(u32 cElement, u32 value)
{
    if (ENGINE_ASSERT_TEXT(cElement < CONFIG_ELEMENTS, "cElement < CONFIG_ELEMENTS"))
        Values()[cElement] = value;
}

void Configs::reset()
{
    for (u32 i = 0; i < CONFIG_ELEMENTS; ++i)
        Values()[i] = DEFAULTS[i];
}

} // namespace Core
