#pragma once
// A set of colour targets and an optional depth-stencil view drawn into
// together, pushed and popped on the device's render-target stack.
#include <vector>

#include "RenderDevice/rd_DepthStencilView.h"
#include "RenderDevice/rd_RenderTargetView.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Dim.h"

namespace Rd {

class RenderContext;

class RenderBufferObject : public Utils::RefCount
{
public:
    virtual void AttachToContext(RenderContext* context) = 0;
    virtual void DetachFromContext() = 0;
    // Called after a resize.
    virtual void OnResize() = 0;

    // Null for an index out of range.
    RenderTargetView* getRT(u32 idx) const
    {
        return ENGINE_ASSERT(idx < m_renderTargets.size()) ? m_renderTargets[idx] : nullptr;
    }
    u32 getRTCount() const { return u32(m_renderTargets.size()); }
    // Re-creates every view (and the depth-stencil view) at the new size before
    // scaling; the pixel size follows view 0, else the depth-stencil view.
    void resize(const Utils::Dim<int>& size);
    DepthStencilView* getDepthStencil() const { return m_pDepthStencil; }
    u32 getWidth() const { return m_nWidth; }
    u32 getHeight() const { return m_nHeight; }
    RenderContext* getContext() const { return m_pContext; }

protected:
    // Takes over one reference of every view given.
    RenderBufferObject(const std::vector<RenderTargetView*>& targets, DepthStencilView* depthStencil)
        : m_renderTargets(targets), m_pDepthStencil(depthStencil)
    {
    }
    // Releases every view it holds.
    ~RenderBufferObject() override
    {
        for (RenderTargetView* view : m_renderTargets)
            if (view)
                view->Release();
        if (m_pDepthStencil)
            m_pDepthStencil->Release();
    }

    std::vector<RenderTargetView*> m_renderTargets;
    DepthStencilView* m_pDepthStencil;
    u32 m_nWidth = 0;  // pixels
    u32 m_nHeight = 0; // pixels
    RenderContext* m_pContext = nullptr;
};

} // namespace Rd
