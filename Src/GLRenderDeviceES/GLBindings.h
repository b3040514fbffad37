#pragma once
// Process-wide binding caches: what is bound in GL right now, so that binding
// the same object again costs nothing. Main thread only; reset every frame.
#include "Tier0/Utils/util_Bitset.h"
#include "Tier0/Utils/util_Types.h"

namespace GLRd {

class GLTechnique;
class GLVertexStream;

enum
{
    MAX_VERTEX_ATTRIBUTES = 10, // attribute slots a_position ... a_texcoord2
};

struct BindingCache
{
    BindingCache() { m_EnabledAttributes.Resize(MAX_VERTEX_ATTRIBUTES); }

    // Forgets the bound stream, technique, attribute mask, enabled arrays and texture unit.
    void Reset()
    {
        m_pVertexStream = nullptr;
        m_nVertexStreamOffset = 0;
        m_pTechnique = nullptr;
        m_nAttributeMask = 0;
        m_EnabledAttributes.ClearAll();
        m_nActiveTextureUnit = -1;
    }

    GLVertexStream* m_pVertexStream = nullptr; // the stream whose attributes are bound
    u32 m_nVertexStreamOffset = 0;             // the byte its buffers are read from
    GLTechnique* m_pTechnique = nullptr;       // the program in use
    u32 m_nAttributeMask = 0;                  // attribute mask of the last layout bound
    Utils::CBitset m_EnabledAttributes;        // bit i: vertex attribute array i enabled
    i32 m_nActiveTextureUnit = -1;             // -1: none selected yet
    u32 m_nDefaultFilter = 0;                  // filter mode textures take when created
    u32 m_nDefaultAnisotropy = 0;              // anisotropy level textures take when created
};

BindingCache& Bindings();

} // namespace GLRd
