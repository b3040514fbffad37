#pragma once
// The ten user-interface layouts, one per device type code (the codes of
// Utils::SystemInfo): the layout element a project file names, the device's
// native screen in landscape (a scene's logical size), and the layouts tried,
// in order, when a project does not support the device's own.
#include "Tier0/Utils/util_Types.h"

namespace Core {

struct DeviceLayout
{
    static constexpr u32 MAX_FALLBACKS = 7;

    const char* m_szName;              // "ui_pc" ... "ui_hd1080"
    i32 m_nWidth;                      // native landscape width, pixels
    i32 m_nHeight;                     // native landscape height, pixels
    u32 m_nFallbackCount;              // entries used in m_anFallback
    u32 m_anFallback[MAX_FALLBACKS];   // device type codes, first choice first
};

static constexpr u32 DEVICE_LAYOUT_COUNT = 10;

// Null for a code above 9.
const DeviceLayout* GetDeviceLayout(u32 nDeviceType);
// The code whose layout element has this name; DEVICE_LAYOUT_COUNT for none.
u32 FindDeviceLayout(const char* szName);

} // namespace Core
