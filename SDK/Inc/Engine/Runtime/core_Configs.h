#pragma once
// The engine's configuration elements, fixed at start-up: render-context size
// and flags, texture filtering, forced CPU skinning of models, post-process
// scale. Elements 0 to CONFIG_ELEMENTS - 1.
#include "Tier0/Utils/util_Types.h"

namespace Core {

class Configs
{
public:
    enum : u32
    {
        CONFIG_WIDTH = 0,
        CONFIG_HEIGHT = 1,
        CONFIG_CONTEXT_FLAG = 2,
        CONFIG_MSAA_SAMPLES = 3,
        CONFIG_TEXTURE_FILTER = 5,
        CONFIG_ANISOTROPY = 6,
        CONFIG_CPU_SKINNING = 8,        // non-zero: models skin every mesh on the CPU
        CONFIG_FULL_SCALE_POST = 11,
        CONFIG_ELEMENTS = 12
    };

    // Asserts the element; 0 past the end.
    static u32 get(u32 cElement);
    // Asserts the element; nothing is stored past the end.
    static void set(u32 cElement, u32 value);
    // Every element back to its default.
    static void reset();
};

} // namespace Core
