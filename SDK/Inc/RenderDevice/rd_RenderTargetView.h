#pragma once
// A texture to draw into, optionally backed by a multisampled colour buffer.
#include "RenderDevice/rd_Defines.h"
#include "Tier0/Resource/base_Resource.h"

namespace Rd {

class Texture;

enum RenderTargetDimension : u32
{
    RT_DIMENSION_2D = 0,
    RT_DIMENSION_CUBE = 1,
    RT_DIMENSION_VOLUME = 2,
};

struct RT_DESC
{
    RT_DESC()
        : m_nWidth(0), m_nHeight(0), m_nDepth(1), m_fScale(1.0f), m_RTFormat(SFMT_RGBA8U),
          m_nDimension(RT_DIMENSION_2D), m_bMultisampled(false)
    {
    }

    u32 m_nWidth;         // before scaling
    u32 m_nHeight;        // before scaling
    u32 m_nDepth;         // volume views
    float m_fScale;       // pixel size = width and height times scale
    u32 m_RTFormat;       // SurfaceFormat; must not be SFMT_UNKNOWN
    u32 m_nDimension;     // RenderTargetDimension
    bool m_bMultisampled; // draw into a multisampled colour buffer, resolved at the end
};

class RenderTargetView : public Base::Resource
{
public:
    using Base::Resource::Resource;

    virtual u32 Initialize(const RT_DESC& desc) = 0;
    // The texture with one more reference for the caller; null before the
    // first Initialize of a two-dimensional view.
    virtual Texture* GetTexture() = 0;
    // The description of the last Initialize.
    virtual const RT_DESC& GetDesc() const = 0;

protected:
    ~RenderTargetView() override = default;
};

} // namespace Rd
