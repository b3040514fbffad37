#pragma once
// The engine's twelve integer configuration elements: render-context size and
// flags, multisampling, the default texture filter, CPU skinning, the
// asynchronous loader, the cursor and the post-process scale. Most are read
// once at start-up; changing element 5 or 6 later pushes the texture filter
// to the root's render device.
#include "Tier0/Utils/util_Types.h"

namespace Rd {
class RenderDevice;
}

namespace Core {

class Configs
{
public:
    enum CONFIG_ELEMENT : u32
    {
        CONFIG_WIDTH = 0,                 // 1024: window width of the default render context
        CONFIG_HEIGHT = 1,                // 768: window height of the default render context
        CONFIG_CONTEXT_FLAG = 2,          // 0: the context's first flag is set when this is 1
        CONFIG_MSAA = 3,                  // 0: multisample samples of the render device
        CONFIG_RESERVED_4 = 4,            // 0: read by nothing
        CONFIG_TEXTURE_FILTER = 5,        // 2: default texture filter, 0 to 3
        CONFIG_TEXTURE_FILTER_LEVEL = 6,  // 1: default texture filter level (anisotropy)
        CONFIG_RESERVED_7 = 7,            // 0: read by nothing
        CONFIG_SKINNING = 8,              // 0: non-zero skins every mesh on the CPU
        CONFIG_ASYNC_LOADER = 9,          // 1: non-zero starts the asynchronous loader
        CONFIG_CURSOR = 10,               // 1: non-zero with input hands the cursor image to the director
        CONFIG_POSTPROCESS_FULL_SIZE = 11, // 0: non-zero keeps full-size post buffers on large screens
        CONFIG_ELEMENTS = 12
    };

    // Asserts the element; 0 past the end.
    static i32 get(u32 cElement);
    // Asserts the element and stores a changed value; a change of element 5
    // or 6 runs the texture-filter hook. A texture filter outside 0 to 3 is
    // refused with a logged line.
    static void set(u32 cElement, i32 value);
    // Every element back to its initial value, without the hook (tests).
    static void reset();

    // The render device's filter mode of a texture filter element (0 -> 0,
    // 1 -> 6, 2 -> 7, 3 -> 8); false, with a logged line, outside 0 to 3.
    static bool TextureFilterMode(i32 nFilter, u32& nMode);
    // Sets the device's default texture filter from elements 5 and 6; nothing
    // without a device or for a filter outside 0 to 3.
    static void ApplyTextureFilter(Rd::RenderDevice* device);
};

} // namespace Core
