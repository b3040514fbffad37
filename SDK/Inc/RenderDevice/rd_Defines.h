#pragma once
// Codes that cross the render device interface: result codes, resource types,
// surface formats and the codes used in state records and draw calls.
#include "Tier0/Utils/util_Types.h"

namespace Rd {

// Results beyond RESULT_OK (0) and RESULT_FAIL (31).
enum : u32
{
    RESULT_EFFECT_FILE = 6,      // an effect file that cannot be opened or parsed
    RESULT_WRONG_TEXTURE = 16,   // the texture is not of the kind the operation needs
    RESULT_NOT_AVAILABLE = 24,   // operation not available on this resource
};

// Resource type ids in the device's resource manager.
enum ResourceType : u32
{
    RESOURCE_VERTEX_BUFFER = 1,
    RESOURCE_INDEX_BUFFER = 2,
    RESOURCE_TEXTURE = 3,
    RESOURCE_RENDER_TARGET_VIEW = 4,
    RESOURCE_DEPTH_STENCIL_VIEW = 5,
    RESOURCE_GPU_EFFECT = 6,
};

// Flags of RenderDevice::Clear, combinable.
enum ClearFlags : u32
{
    CLEAR_COLOUR = 1,
    CLEAR_DEPTH = 2,
    CLEAR_STENCIL = 4,
};

enum PrimitiveType : u32
{
    PT_POINTS = 0,
    PT_LINES = 1,
    PT_LINE_STRIP = 2,
    PT_TRIANGLES = 3,
    PT_TRIANGLE_STRIP = 4,
    PT_TRIANGLE_FAN = 5,
};

enum CompareFunc : u32
{
    CMP_NEVER = 0,
    CMP_LESS = 1,
    CMP_EQUAL = 2,
    CMP_LESS_EQUAL = 3,
    CMP_GREATER = 4,
    CMP_NOT_EQUAL = 5,
    CMP_GREATER_EQUAL = 6,
    CMP_ALWAYS = 7,
};

// Codes 11 to 16 are accepted and act as zero.
enum BlendFactor : u32
{
    BLEND_ZERO = 0,
    BLEND_ONE = 1,
    BLEND_SRC_COLOUR = 2,
    BLEND_INV_SRC_COLOUR = 3,
    BLEND_SRC_ALPHA = 4,
    BLEND_INV_SRC_ALPHA = 5,
    BLEND_DEST_ALPHA = 6,
    BLEND_INV_DEST_ALPHA = 7,
    BLEND_DEST_COLOUR = 8,
    BLEND_INV_DEST_COLOUR = 9,
    BLEND_SRC_ALPHA_SAT = 10,
    BLEND_FACTOR_COUNT = 17,
};

// Codes 3 and 4 act as zero.
enum StencilOp : u32
{
    STENCIL_KEEP = 0,
    STENCIL_ZERO = 1,
    STENCIL_REPLACE = 2,
    STENCIL_INVERT = 5,
    STENCIL_INCR = 6,
    STENCIL_DECR = 7,
};

enum CullMode : u32
{
    CULL_NONE = 0,
    CULL_FRONT = 1,
    CULL_BACK = 2,
};

// Minification, magnification, between mip levels. Modes above 8 leave a
// texture's filter as it was.
enum TextureFilter : u32
{
    FILTER_NEAREST_NEAREST_NEAREST = 0,
    FILTER_NEAREST_NEAREST_LINEAR = 1,
    FILTER_NEAREST_LINEAR_NEAREST = 2,
    FILTER_NEAREST_LINEAR_LINEAR = 3,
    FILTER_LINEAR_NEAREST_NEAREST = 4,
    FILTER_LINEAR_NEAREST_LINEAR = 5,
    FILTER_LINEAR_LINEAR_NEAREST = 6,
    FILTER_LINEAR_LINEAR_LINEAR = 7,
    FILTER_ANISOTROPIC = 8, // as 7 plus anisotropic filtering at the default level
};

// 0 clamps to the edge; 1 to 4 repeat.
enum TextureWrap : u32
{
    WRAP_CLAMP = 0,
    WRAP_REPEAT = 1,
};

// F float (16-bit formats: half float), U unsigned, I signed, L luminance, LA luminance and alpha.
enum SurfaceFormat : u32
{
    SFMT_UNKNOWN = 0,
    SFMT_R32F, SFMT_R32U, SFMT_R32I,
    SFMT_RG32F, SFMT_RG32U, SFMT_RG32I,
    SFMT_RGB32F, SFMT_RGB32U, SFMT_RGB32I,
    SFMT_RGBA32F, SFMT_RGBA32U, SFMT_RGBA32I,
    SFMT_R16F, SFMT_R16U, SFMT_R16I,
    SFMT_RG16F, SFMT_RG16U, SFMT_RG16I,
    SFMT_RGB16F, SFMT_RGB16U, SFMT_RGB16I,
    SFMT_RGBA16F, SFMT_RGBA16U, SFMT_RGBA16I,
    SFMT_L8U, SFMT_L8I,
    SFMT_LA8U, SFMT_LA8I,
    SFMT_RGB8U, SFMT_RGB8I,
    SFMT_RGBA8U, SFMT_RGBA8I,  // 31: colour render targets
    SFMT_BGRA8U, SFMT_BGRA8I,
    SFMT_D24S8,                // 35: depth-stencil views
    SFMT_D32,
    SFMT_D16,
    SFMT_COUNT = 40,           // 38 and 39 have no format
};

// A size before scaling times the scale, truncated: the pixel size of views.
// 0 for a scale that is not positive; sizes beyond u32 stop at its maximum.
inline u32 ScaledSize(u32 size, float scale)
{
    if (!(scale > 0.0f))
        return 0;
    const float scaled = float(size) * scale;
    if (!(scaled >= 0.0f))
        return 0;
    return scaled >= 4294967040.0f ? 0xFFFFFF00u : u32(scaled);
}

} // namespace Rd
