#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/RenderResources/core_VertexFormat.h"
#include "RenderDevice/rd_InputLayout.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

typedef Rd::InputLayout Layout;

Layout::ElementType PositionType(u32 flags)
{
    if (flags & VF_POSITION2)
        return Layout::ET_FLOAT2;
    return (flags & VF_POSITION4) ? Layout::ET_FLOAT4 : Layout::ET_FLOAT3;
}

u32 PositionSize(u32 flags)
{
    if (flags & VF_POSITION2)
        return 8;
    return (flags & VF_POSITION4) ? 16 : 12;
}

// Texture-coordinate sets with the bit of each set's three-float form.
struct TexcoordSet
{
    u32 m_nSet;
    u32 m_nThreeFloats;
};
const TexcoordSet TEXCOORD_SETS[] = {
    {VF_TEXCOORD0, VF_TEXCOORD0_3},
    {VF_TEXCOORD1, VF_TEXCOORD1_3},
    {VF_TEXCOORD2, VF_TEXCOORD2_3},
    {VF_TEXCOORD3, VF_TEXCOORD3_3},
};

} // namespace

InputLayoutCache* InputLayoutCache::getInstance()
{
    static InputLayoutCache s_Cache;
    return &s_Cache;
}

InputLayoutCache::~InputLayoutCache()
{
    Clear();
}

void InputLayoutCache::AddInterleavedElements(Layout& layout, u32 flags)
{
    u32 offset = 0;
    if (flags & VF_POSITION) {
        layout.AddElement(0, offset, PositionType(flags), Layout::ST_POSITION, 0);
        offset += PositionSize(flags);
    }
    if (flags & VF_NORMAL) {
        layout.AddElement(0, offset, Layout::ET_FLOAT3, Layout::ST_NORMAL, 0);
        offset += 12;
    }
    for (u32 index = 0; index < 4; ++index) {
        const TexcoordSet& set = TEXCOORD_SETS[index];
        if (!(flags & set.m_nSet))
            continue;
        const bool three = (flags & set.m_nThreeFloats) != 0;
        layout.AddElement(0, offset, three ? Layout::ET_FLOAT3 : Layout::ET_FLOAT2, Layout::ST_TEXCOORD, index);
        offset += three ? 12 : 8;
    }
    if (flags & VF_COLOUR0) {
        layout.AddElement(0, offset, Layout::ET_COLOUR, Layout::ST_COLOUR, 0);
        offset += 4;
    }
    if (flags & VF_COLOUR1) {
        layout.AddElement(0, offset, Layout::ET_COLOUR, Layout::ST_COLOUR, 1);
        offset += 4;
    }
    if (flags & VF_TANGENT) {
        layout.AddElement(0, offset, Layout::ET_FLOAT3, Layout::ST_TANGENT, 0);
        offset += 12;
    }
    if (flags & VF_SKINNING) {
        layout.AddElement(0, offset, Layout::ET_UBYTE4, Layout::ST_BLEND_INDICES, 0);
        layout.AddElement(0, offset + 4, Layout::ET_FLOAT4, Layout::ST_BLEND_WEIGHTS, 0);
    }
}

void InputLayoutCache::AddMultiStreamElements(Layout& layout, u32 flags)
{
    if (flags & VF_POSITION)
        layout.AddElement(0, 0, PositionType(flags), Layout::ST_POSITION, 0);
    if (flags & VF_NORMAL)
        layout.AddElement(0, (flags & VF_POSITION) ? PositionSize(flags) : 0, Layout::ET_FLOAT3, Layout::ST_NORMAL, 0);

    u32 texcoordOffset = 0;
    for (u32 index = 0; index < 4; ++index) {
        if (!(flags & TEXCOORD_SETS[index].m_nSet))
            continue;
        layout.AddElement(1, texcoordOffset, Layout::ET_FLOAT2, Layout::ST_TEXCOORD, index);
        texcoordOffset += 8;
    }

    if (flags & VF_COLOUR0)
        layout.AddElement(2, 0, Layout::ET_COLOUR, Layout::ST_COLOUR, 0);
    if (flags & VF_TANGENT)
        layout.AddElement(2, (flags & VF_COLOUR0) ? 4 : 0, Layout::ET_FLOAT3, Layout::ST_TANGENT, 0);

    if (flags & VF_SKINNING) {
        layout.AddElement(3, 0, Layout::ET_UBYTE4, Layout::ST_BLEND_INDICES, 0);
        layout.AddElement(3, 4, Layout::ET_FLOAT4, Layout::ST_BLEND_WEIGHTS, 0);
    }
}

Rd::InputLayout* InputLayoutCache::Find(LayoutMap& layouts, u32 flags, ElementWriter writer)
{
    const LayoutMap::iterator found = layouts.find(flags);
    if (found != layouts.end()) {
        found->second->AddRef();
        return found->second;
    }
    Rd::RenderDevice* const device = GetRenderDevice();
    Rd::InputLayout* layout = device ? device->CreateInputLayout() : nullptr;
    if (!layout)
        return nullptr;
    writer(*layout, flags);
    if (layout->Build() != RESULT_OK) {
        Utils::LogError("InputLayoutCache: no input layout for vertex format [0x%x].", flags);
        layout->Release();
        return nullptr;
    }
    layouts[flags] = layout;
    layout->AddRef();
    return layout;
}

Rd::InputLayout* InputLayoutCache::GetInterleavedLayout(u32 flags)
{
    return Find(m_InterleavedLayouts, flags, &AddInterleavedElements);
}

Rd::InputLayout* InputLayoutCache::GetMultiStreamLayout(u32 flags)
{
    return Find(m_MultiStreamLayouts, flags, &AddMultiStreamElements);
}

void InputLayoutCache::Clear()
{
    for (LayoutMap* layouts : {&m_MultiStreamLayouts, &m_InterleavedLayouts}) {
        for (auto& entry : *layouts)
            entry.second->Release();
        layouts->clear();
    }
}

} // namespace Core
