#pragma once
// A self-contained off-screen view: its own render system drawing into a
// texture every frame, which 2D visuals then show. Every live target is
// listed in creation order; RenderAll draws the enabled ones once a frame,
// before the main view.
#include <vector>

#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_RefCount.h"

namespace Rd {
class DepthStencilView;
class RenderBufferObject;
} // namespace Rd

namespace Core {

class RenderSystem;

class RenderToTexture2D : public Utils::RefCount
{
public:
    // A listed, enabled target of that pixel size and surface format with one
    // reference for the caller; its render system has the default scene and
    // pass and clears to transparent black.
    static RenderToTexture2D* Create(const Utils::Dim<int>& size, u32 surfaceFormat);
    // Every enabled target in list order: begin, render, end. The current
    // render system afterwards is the one before.
    static void RenderAll();
    static const std::vector<RenderToTexture2D*>& GetAll();

    // A new object of the new size with the same format; the same size keeps
    // everything.
    void Resize(const Utils::Dim<int>& size);
    // What the render system draws into; its texture is getRT(0)'s.
    Rd::RenderBufferObject* GetRenderBufferObject() const;
    RenderSystem* GetRenderSystem() const { return m_pRenderSystem; }
    Rd::DepthStencilView* GetDepthStencilView() const { return m_pDepthStencil; }

    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }

protected:
    RenderToTexture2D() = default;
    ~RenderToTexture2D() override;

private:
    // Takes a pooled depth-stencil view and binds the render system to a new
    // object of that size and format.
    void BindNewTarget(const Utils::Dim<int>& size, u32 surfaceFormat);

    bool m_bEnabled = true;
    RenderSystem* m_pRenderSystem = nullptr;      // the engine root's
    Rd::DepthStencilView* m_pDepthStencil = nullptr; // one pooled reference of its own
};

} // namespace Core
