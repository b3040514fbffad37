#pragma once
// A depth and stencil buffer for off-screen drawing.
#include "RenderDevice/rd_Defines.h"
#include "Tier0/Resource/base_Resource.h"

namespace Rd {

struct DS_DESC
{
    DS_DESC() : m_nWidth(0), m_nHeight(0), m_fScale(1.0f), m_nFormat(SFMT_D24S8), m_bMultisampled(false) {}

    u32 m_nWidth;         // before scaling
    u32 m_nHeight;        // before scaling
    float m_fScale;       // pixel size = width and height times scale
    u32 m_nFormat;        // SurfaceFormat; the GL device always makes packed 24-bit depth, 8-bit stencil
    bool m_bMultisampled; // multisampled storage
};

class DepthStencilView : public Base::Resource
{
public:
    using Base::Resource::Resource;

    virtual u32 Create(const DS_DESC& desc) = 0;
    // The description of the last Create.
    virtual const DS_DESC& GetDesc() const = 0;

protected:
    ~DepthStencilView() override = default;
};

} // namespace Rd
