#include "RenderDevice/rd_RenderBufferObject.h"

namespace Rd {

void RenderBufferObject::resize(const Utils::Dim<int>& size)
{
    if (!ENGINE_ASSERT(size.width >= 0 && size.height >= 0))
        return;
    for (RenderTargetView* view : m_renderTargets) {
        RT_DESC desc = view->GetDesc();
        desc.m_nWidth = u32(size.width);
        desc.m_nHeight = u32(size.height);
        view->Unload();
        view->Initialize(desc);
    }
    if (m_pDepthStencil) {
        DS_DESC desc = m_pDepthStencil->GetDesc();
        desc.m_nWidth = u32(size.width);
        desc.m_nHeight = u32(size.height);
        m_pDepthStencil->Unload();
        m_pDepthStencil->Create(desc);
    }
    if (!m_renderTargets.empty()) {
        const RT_DESC& desc = m_renderTargets[0]->GetDesc();
        m_nWidth = ScaledSize(desc.m_nWidth, desc.m_fScale);
        m_nHeight = ScaledSize(desc.m_nHeight, desc.m_fScale);
    } else if (m_pDepthStencil) {
        const DS_DESC& desc = m_pDepthStencil->GetDesc();
        m_nWidth = ScaledSize(desc.m_nWidth, desc.m_fScale);
        m_nHeight = ScaledSize(desc.m_nHeight, desc.m_fScale);
    }
    OnResize();
}

} // namespace Rd
