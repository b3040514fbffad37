#include "Engine/Director/core_DeviceLayouts.h"

#include <cstring>

namespace Core {

namespace {

// Phones fall back to the smaller phone layouts first, the large screens to
// the layouts nearest their shape.
const DeviceLayout LAYOUTS[DEVICE_LAYOUT_COUNT] = {
    {"ui_pc", 1024, 768, 7, {1, 2, 3, 5, 0, 8, 9}},
    {"ui_iphone", 480, 320, 7, {1, 2, 3, 5, 0, 8, 9}},
    {"ui_iphone4", 960, 640, 7, {1, 2, 3, 5, 0, 8, 9}},
    {"ui_ipad", 1024, 768, 7, {1, 2, 3, 5, 0, 8, 9}},
    {"ui_ipad_hd", 2048, 1536, 6, {3, 9, 5, 0, 2, 1}},
    {"ui_iphone5", 1136, 640, 7, {1, 2, 3, 5, 0, 8, 9}},
    {"ui_iphone6", 1334, 750, 6, {5, 9, 3, 0, 2, 1}},
    {"ui_iphone6plus", 2208, 1242, 6, {5, 9, 3, 0, 2, 1}},
    {"ui_hd720", 1280, 720, 6, {9, 5, 3, 0, 2, 1}},
    {"ui_hd1080", 1920, 1080, 7, {8, 5, 4, 3, 0, 2, 1}},
};

} // namespace

const DeviceLayout* GetDeviceLayout(u32 nDeviceType)
{
    return nDeviceType < DEVICE_LAYOUT_COUNT ? &LAYOUTS[nDeviceType] : nullptr;
}

u32 FindDeviceLayout(const char* szName)
{
    for (u32 i = 0; i < DEVICE_LAYOUT_COUNT; ++i)
        if (szName && std::strcmp(LAYOUTS[i].m_szName, szName) == 0)
            return i;
    return DEVICE_LAYOUT_COUNT;
}

} // namespace Core
