#pragma once
// Render state records, modelled on fixed-function state blocks. Callers read
// the current record from the device, change a field and write it back; the
// GL device applies the fields marked "applied" and keeps the others.
#include "RenderDevice/rd_Defines.h"

namespace Rd {

enum { MAX_RENDER_TARGETS = 8 };

// Colour write mask bits.
enum ColourWrite : u8
{
    COLOUR_WRITE_RED = 1,
    COLOUR_WRITE_GREEN = 2,
    COLOUR_WRITE_BLUE = 4,
    COLOUR_WRITE_ALPHA = 8,
    COLOUR_WRITE_ALL = 0x0F,
};

struct BLEND_DESC
{
    BLEND_DESC()
        : AlphaToCoverageEnable(false), SrcBlend(BLEND_ONE), DestBlend(BLEND_ZERO), BlendOp(0),
          SrcBlendAlpha(BLEND_ONE), DestBlendAlpha(BLEND_ZERO), BlendOpAlpha(0)
    {
        for (int i = 0; i < MAX_RENDER_TARGETS; ++i) {
            BlendEnable[i] = false;
            RenderTargetWriteMask[i] = COLOUR_WRITE_ALL;
        }
    }

    bool AlphaToCoverageEnable;                   // kept, not applied
    bool BlendEnable[MAX_RENDER_TARGETS];         // entry 0 applied
    u32 SrcBlend;                                 // BlendFactor; applied
    u32 DestBlend;                                // BlendFactor; applied
    u32 BlendOp;                                  // kept
    u32 SrcBlendAlpha;                            // kept
    u32 DestBlendAlpha;                           // kept
    u32 BlendOpAlpha;                             // kept
    u8 RenderTargetWriteMask[MAX_RENDER_TARGETS]; // ColourWrite bits; entry 0 applied
};

// One face of the stencil test.
struct DEPTH_STENCILOP_DESC
{
    DEPTH_STENCILOP_DESC()
        : StencilFailOp(STENCIL_KEEP), StencilDepthFailOp(STENCIL_KEEP), StencilPassOp(STENCIL_KEEP),
          StencilFunc(CMP_ALWAYS)
    {
    }

    u32 StencilFailOp;      // StencilOp when the stencil test fails
    u32 StencilDepthFailOp; // StencilOp when the stencil test passes and the depth test fails
    u32 StencilPassOp;      // StencilOp when both pass
    u32 StencilFunc;        // CompareFunc
};

struct DEPTH_STENCIL_DESC
{
    DEPTH_STENCIL_DESC()
        : DepthEnable(true), DepthWriteMask(1), DepthFunc(CMP_LESS_EQUAL), StencilEnable(false),
          StencilReadMask(0xFF), StencilWriteMask(0xFF), StencilRef(0)
    {
    }

    bool DepthEnable;               // applied
    u32 DepthWriteMask;             // applied: only 1 enables depth writes
    u32 DepthFunc;                  // CompareFunc; applied
    bool StencilEnable;             // applied
    u8 StencilReadMask;             // kept, never sent
    u8 StencilWriteMask;            // applied
    DEPTH_STENCILOP_DESC FrontFace; // applied
    DEPTH_STENCILOP_DESC BackFace;  // kept, never sent
    u32 StencilRef;                 // applied with the front-face function
};

struct RASTERIZER_DESC
{
    RASTERIZER_DESC()
        : FillMode(1), CullMode(CULL_BACK), FrontCounterClockwise(true), DepthBias(0), DepthBiasClamp(0.0f),
          SlopeScaledDepthBias(0.0f), DepthClipEnable(true), ScissorEnable(false), MultisampleEnable(false),
          AntialiasedLineEnable(false)
    {
    }

    u32 FillMode;               // kept
    u32 CullMode;               // Rd::CullMode; applied
    bool FrontCounterClockwise; // applied
    i32 DepthBias;              // kept
    float DepthBiasClamp;       // kept
    float SlopeScaledDepthBias; // kept
    bool DepthClipEnable;       // kept
    bool ScissorEnable;         // kept (the scissor has its own record)
    bool MultisampleEnable;     // kept
    bool AntialiasedLineEnable; // kept
};

} // namespace Rd
