#include <set>

#include "GLInputLayout.h"
#include "Tier0/Utils/util_Debug.h"

namespace GLRd {

const char* const ATTRIBUTE_NAMES[10] = {"a_position",     "a_normal",       "a_color0",    "a_color1",
                                         "a_tangent",      "a_blendIndices", "a_blendWeights", "a_texcoord0",
                                         "a_texcoord1",    "a_texcoord2"};

namespace {

// Attribute slot and mask bit of an element; false when it feeds no attribute.
bool SlotOf(u32 semantic, u32 index, u32& slot, u32& bit)
{
    switch (semantic) {
    case Rd::InputLayout::ST_POSITION: slot = 0; bit = ATTRIB_POSITION; return true;
    case Rd::InputLayout::ST_NORMAL: slot = 1; bit = ATTRIB_NORMAL; return true;
    case Rd::InputLayout::ST_COLOUR:
        if (index > 1)
            return false;
        slot = 2 + index;
        bit = index == 0 ? ATTRIB_COLOUR0 : ATTRIB_COLOUR1;
        return true;
    case Rd::InputLayout::ST_TANGENT: slot = 4; bit = ATTRIB_TANGENT; return true;
    case Rd::InputLayout::ST_BLEND_INDICES: slot = 5; bit = ATTRIB_BLEND_INDICES; return true;
    case Rd::InputLayout::ST_BLEND_WEIGHTS: slot = 6; bit = ATTRIB_BLEND_WEIGHTS; return true;
    case Rd::InputLayout::ST_TEXCOORD:
        if (index > 2)
            return false;
        slot = 7 + index;
        bit = ATTRIB_TEXCOORD0 << index;
        return true;
    default:
        return false;
    }
}

} // namespace

GLInputLayout::ElementFormat GLInputLayout::GetElementFormat(u32 elementType)
{
    static const ElementFormat table[ET_COUNT] = {
        {1, GL_FLOAT, 4},         {2, GL_FLOAT, 8},          {3, GL_FLOAT, 12},
        {4, GL_FLOAT, 16},        {4, GL_UNSIGNED_BYTE, 4},  {4, GL_UNSIGNED_BYTE, 4},
        {2, GL_UNSIGNED_SHORT, 4}, {4, GL_UNSIGNED_SHORT, 8}, {4, GL_UNSIGNED_BYTE, 4},
    };
    return elementType < ET_COUNT ? table[elementType] : ElementFormat{0, GL_FLOAT, 0};
}

void GLInputLayout::Clear()
{
    m_StreamElements.clear();
    m_Strides.clear();
    m_nStrides = 0;
    m_nAttributeMask = 0;
}

u32 GLInputLayout::Build()
{
    Clear();
    std::set<u32> streams;
    for (InputElement& element : m_Elements) {
        element.Slot = NO_SLOT;
        streams.insert(element.Stream);
    }
    // The stride table has one entry per stream number: a gap would index past it.
    if (!streams.empty() && *streams.rbegin() != streams.size() - 1) {
        Utils::LogError("GLInputLayout::Build stream numbers must run from 0 without gaps; the highest is [%u] of [%u] "
                        "streams.",
                        *streams.rbegin(), u32(streams.size()));
        return RESULT_FAIL;
    }

    m_nStrides = u32(streams.size());
    m_StreamElements.resize(m_nStrides);
    m_Strides.assign(m_nStrides, 0u);
    for (u32 index = 0; index < m_Elements.size(); ++index) {
        InputElement& element = m_Elements[index];
        m_Strides[element.Stream] += GetElementFormat(element.Type).m_nBytes;
        m_StreamElements[element.Stream].push_back(index);
        u32 slot = 0;
        u32 bit = 0;
        if (SlotOf(element.Semantic, element.SemanticIndex, slot, bit)) {
            element.Slot = slot;
            m_nAttributeMask |= bit;
        }
    }
    return RESULT_OK;
}

u32 GLInputLayout::GetStrideByIndex(u32 i) const
{
    return ENGINE_ASSERT(i<m_nStrides) ? m_Strides[i] : 0;
}

const std::vector<u32>& GLInputLayout::GetStreamElements(u32 i) const
{
    static const std::vector<u32> none;
    return i < m_StreamElements.size() ? m_StreamElements[i] : none;
}

} // namespace GLRd
