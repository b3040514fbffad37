#pragma once
// The on-screen render context of the GL device over a drawing view.
#include <vector>

#include "RenderDevice/rd_RenderContext.h"

namespace Rd {
class RenderBufferObject;
}

namespace GLRd {

class GLRenderContext : public Rd::RenderContext
{
public:
    explicit GLRenderContext(const Rd::RenderContextParams& params);

    // Binds the view (taking a reference), gives it the content scale of the
    // screen, lays out its storage, sets the initial GL state and the viewport
    // to the whole surface; 0, or 31 when the view's context cannot be made current.
    u32 Initialize(Rd::GraphicsProtocal* view);

    u32 Resize(const Rd::RenderContextParams& params) override;
    u32 ApplyViewport() override;
    void Present() override;
    // Saves the viewport of the presented frame as a PNG, top row first, under
    // a plain file name in the documents folder (written to a temporary file,
    // then renamed). The format is not used.
    u32 SaveScreenshot(u32 format, const Utils::String& fileName) override;
    Utils::Dim<int> GetSurfaceSize() override;
    Rd::GraphicsProtocal* GetView() override { return m_pView; }
    Rd::DepthStencilView* GetDepthStencilView() override;
    // Letterboxes the design resolution of the device type into the surface
    // and tells the listeners the design resolution.
    void AdjustViewport() override;
    // Accepted only once the context is initialised.
    void RegisterListener(Base::EventListener* listener) override;

    // Removes one entry of the object from the attached list.
    void DetachRBO(Rd::RenderBufferObject* object);
    void AttachRBO(Rd::RenderBufferObject* object) { m_AttachedRBOs.push_back(object); }
    // Takes over the caller's reference.
    void SetDepthStencilView(Rd::DepthStencilView* view);

    const Rd::RenderContextParams& GetParameters() const override { return m_Parameter; }
    bool IsInitialized() const { return m_bInitialized; }
    float GetViewportScale() const override { return m_fViewportScale; }
    Utils::Point<float> GetViewportOrigin() const override { return Utils::Point<float>(m_fOriginX, m_fOriginY); }
    void SetDrawnFrameInterval(u32 nInterval) override;
    u32 GetDrawnFrameInterval() const override { return m_nDrawnFrameInterval; }

    // True for a name without folders: not empty, no "/", "\\" or "..".
    static bool IsPlainFileName(const Utils::String& fileName);

protected:
    ~GLRenderContext() override;

private:
    // The viewport's pixels, top row first (RGBA); empty when there is no viewport.
    std::vector<u8> ReadViewportTopDown() const;
    // Writes the bytes to a temporary file beside the path and renames it over the path.
    static bool WriteFileAtomically(const Utils::String& path, const u8* data, size_t size);

    bool m_bInitialized = false;
    Rd::RenderContextParams m_Parameter;
    float m_fViewportScale = 1.0f;                 // design pixels to surface pixels
    float m_fOriginX = 0.0f;                       // viewport origin as floats
    float m_fOriginY = 0.0f;
    Rd::GraphicsProtocal* m_pView = nullptr;       // one reference held
    i32 m_ViewportRect[4] = {0, 0, 0, 0};          // left, top, right, bottom
    i32 m_VpPoint[2] = {0, 0};                     // viewport origin
    i32 m_VpSize[2] = {0, 0};                      // viewport width, height
    Rd::DepthStencilView* m_pDepthStencil = nullptr; // owned reference or null
    std::vector<Rd::RenderBufferObject*> m_AttachedRBOs; // not owned
    u32 m_nDrawnFrameInterval = 1;
    u32 m_nPresented = 0; // frames presented since the interval was set
};

} // namespace GLRd
