#pragma once
// A framebuffer that binds views for off-screen drawing; begin and end run when
// the device pushes and pops it.
#include "GLApi.h"
#include "RenderDevice/rd_RenderBufferObject.h"

namespace GLRd {

class GLRenderBufferObject : public Rd::RenderBufferObject
{
public:
    // Takes over one reference of every view given.
    GLRenderBufferObject(const std::vector<Rd::RenderTargetView*>& targets, Rd::DepthStencilView* depthStencil);

    void AttachToContext(Rd::RenderContext* context) override;
    void DetachFromContext() override;
    void OnResize() override {}

    // Saves the framebuffer binding and viewport, binds and attaches the views.
    void Begin();
    // Resolves a multisampled object and restores what Begin saved.
    void End();

    bool IsMultisampled() const { return m_bMultisampled; }
    GLuint GetFramebuffer() const { return m_nFramebuffer; }

protected:
    ~GLRenderBufferObject() override;

private:
    bool m_bMultisampled = false;
    GLuint m_nMSAAFramebuffer = 0;
    GLuint m_nFramebuffer = 0;
    GLint m_nSavedFramebuffer = 0;
    GLint m_SavedViewport[4] = {0, 0, 0, 0};
};

} // namespace GLRd
