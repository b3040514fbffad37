#pragma once
// The vertex-format flag word: one u32 describes the vertices of a mesh, quad
// batch, billboard or ribbon. Bits not listed mean nothing to the layouts.
#include "Tier0/Utils/util_Types.h"

namespace Core {

enum VertexFormat : u32
{
    VF_POSITION = 0x1,       // three floats unless VF_POSITION2 or VF_POSITION4
    VF_NORMAL = 0x2,         // three floats
    VF_TEXCOORD0 = 0x4,      // two floats (three with VF_TEXCOORD0_3, interleaved only)
    VF_TEXCOORD1 = 0x8,
    VF_TEXCOORD2 = 0x10,
    VF_TEXCOORD3 = 0x20,     // placed, but no shader attribute reads it
    VF_COLOUR0 = 0x40,       // four bytes
    VF_TANGENT = 0x80,       // three floats
    VF_SKINNING = 0x100,     // blend indices (four bytes) and blend weights (four floats)
    VF_COLOUR1 = 0x200,      // four bytes, interleaved only
    VF_POSITION2 = 0x1000,   // the position has two floats
    VF_POSITION4 = 0x2000,   // the position has four floats (without VF_POSITION2)
    VF_TEXCOORD0_3 = 0x10000,
    VF_TEXCOORD1_3 = 0x20000,
    VF_TEXCOORD2_3 = 0x80000,
    VF_TEXCOORD3_3 = 0x100000,

    // Formats of the engine's own vertices.
    VF_SCREEN_QUAD = VF_POSITION | VF_TEXCOORD0,                             // 5: 20 bytes
    VF_BILLBOARD = VF_POSITION | VF_NORMAL | VF_COLOUR0,                      // 0x43: 28 bytes
    VF_BATCH_2D = VF_POSITION | VF_TEXCOORD0 | VF_COLOUR0 | VF_COLOUR1 | VF_POSITION4, // 0x2245: 32 bytes
};

} // namespace Core
