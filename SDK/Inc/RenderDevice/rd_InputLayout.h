#pragma once
// The vertex declaration: which stream, offset, type and meaning each vertex
// element has. Elements are added, then Build derives the strides and the
// shader attribute slot of each element.
#include <vector>

#include "Tier0/Utils/util_RefCount.h"
#include "Tier0/Utils/util_Types.h"

namespace Rd {

class InputLayout : public Utils::RefCount
{
public:
    // Component count, component type and size of one element.
    enum ElementType : u32
    {
        ET_FLOAT1 = 0,  // 1 float, 4 bytes
        ET_FLOAT2 = 1,  // 2 floats, 8 bytes
        ET_FLOAT3 = 2,  // 3 floats, 12 bytes
        ET_FLOAT4 = 3,  // 4 floats, 16 bytes
        ET_COLOUR = 4,  // 4 unsigned bytes
        ET_UBYTE4 = 5,  // 4 unsigned bytes (blend indices)
        ET_SHORT2 = 6,  // 2 unsigned shorts, 4 bytes
        ET_SHORT4 = 7,  // 4 unsigned shorts, 8 bytes
        ET_UBYTE4N = 8, // 4 unsigned bytes
        ET_COUNT = 9,   // codes from here on have no components and no size
    };

    enum SemanticType : u32
    {
        ST_POSITION = 0,
        ST_NORMAL = 1,
        ST_COLOUR = 2, // normalised when read by shaders
        ST_TEXCOORD = 3,
        ST_TANGENT = 4,
        ST_BLEND_INDICES = 6,
        ST_BLEND_WEIGHTS = 7,
    };

    enum { NO_SLOT = 0xFFFFFFFFu };

    struct InputElement
    {
        InputElement() : Type(ET_FLOAT3), Semantic(ST_POSITION), SemanticIndex(0), Stream(0), Offset(0), Slot(NO_SLOT) {}

        u32 Type;          // ElementType
        u32 Semantic;      // SemanticType
        u32 SemanticIndex; // colour 0/1, texture coordinate 0 to 2
        u32 Stream;        // vertex buffer the element is read from
        u32 Offset;        // byte offset inside the stream's vertex
        u32 Slot;          // shader attribute slot, assigned by Build (NO_SLOT: none)
    };

    // Appends an element without a slot; call Build after the last one.
    void AddElement(u32 stream, u32 offset, ElementType type, SemanticType semantic, u32 semanticIndex)
    {
        InputElement element;
        element.Type = type;
        element.Semantic = semantic;
        element.SemanticIndex = semanticIndex;
        element.Stream = stream;
        element.Offset = offset;
        m_Elements.push_back(element);
    }
    const std::vector<InputElement>& GetElements() const { return m_Elements; }

    virtual u32 Build() = 0;
    virtual u32 GetStreamCount() const = 0;
    // One byte stride per stream.
    virtual const u32* GetStrides() const = 0;
    virtual u32 GetStrideByIndex(u32 i) const = 0;

protected:
    ~InputLayout() override = default;

    std::vector<InputElement> m_Elements;
};

} // namespace Rd
