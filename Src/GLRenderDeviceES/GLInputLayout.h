#pragma once
// The GL input layout: strides per stream, the attribute slot of each element
// and the mask of the attributes it feeds.
#include "GLApi.h"
#include "RenderDevice/rd_InputLayout.h"

namespace GLRd {

// Attribute mask bits.
enum AttributeBits : u32
{
    ATTRIB_POSITION = 0x1,
    ATTRIB_NORMAL = 0x2,
    ATTRIB_COLOUR0 = 0x4,
    ATTRIB_COLOUR1 = 0x8,
    ATTRIB_TANGENT = 0x10,
    ATTRIB_BLEND_INDICES = 0x40,
    ATTRIB_BLEND_WEIGHTS = 0x80,
    ATTRIB_TEXCOORD0 = 0x100,
    ATTRIB_TEXCOORD1 = 0x200,
    ATTRIB_TEXCOORD2 = 0x400,
};

// Shader attribute names in slot order; programs bind slot i to location i.
extern const char* const ATTRIBUTE_NAMES[10];

class GLInputLayout : public Rd::InputLayout
{
public:
    struct ElementFormat
    {
        u32 m_nComponents; // 0 for codes without components
        GLenum m_nGLType;
        u32 m_nBytes;
    };
    static ElementFormat GetElementFormat(u32 elementType);

    GLInputLayout() = default;

    // Refuses (31) a layout whose stream numbers are not 0 to n-1 without gaps.
    u32 Build() override;
    u32 GetStreamCount() const override { return m_nStrides; }
    const u32* GetStrides() const override { return m_Strides.data(); }
    u32 GetStrideByIndex(u32 i) const override;

    u32 GetAttributeMask() const { return m_nAttributeMask; }
    // Indices (into GetElements) of the elements of stream i in the order added;
    // empty for an index out of range. Indices stay valid when elements are added later.
    const std::vector<u32>& GetStreamElements(u32 i) const;

protected:
    ~GLInputLayout() override = default;

private:
    void Clear();

    std::vector<std::vector<u32>> m_StreamElements;
    u32 m_nStrides = 0;       // stream count
    std::vector<u32> m_Strides; // bytes per vertex, per stream
    u32 m_nAttributeMask = 0;
};

} // namespace GLRd
