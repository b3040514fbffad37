#include "GLAttachments.h"
#include "GLDepthStencilView.h"
#include "GLRenderBufferObject.h"
#include "GLRenderContext.h"
#include "GLRenderDevice.h"
#include "GLStencilContent.h"

namespace GLRd {

namespace {

GLColorAttachment* ColourOf(Rd::RenderTargetView* view)
{
    return dynamic_cast<GLColorAttachment*>(view);
}

} // namespace

GLRenderBufferObject::GLRenderBufferObject(const std::vector<Rd::RenderTargetView*>& targets,
                                           Rd::DepthStencilView* depthStencil)
    : Rd::RenderBufferObject(targets, depthStencil)
{
    if (!m_renderTargets.empty()) {
        if (const GLColorAttachment* first = ColourOf(m_renderTargets[0])) {
            m_bMultisampled = first->IsMultisampled();
            m_nWidth = first->GetPixelWidth();
            m_nHeight = first->GetPixelHeight();
        }
    } else if (const GLDepthStencilView* view = dynamic_cast<const GLDepthStencilView*>(m_pDepthStencil)) {
        m_bMultisampled = view->IsMultisampled();
        m_nWidth = view->GetPixelWidth();
        m_nHeight = view->GetPixelHeight();
    }
    gl::GenFramebuffers(1, &m_nFramebuffer);
    if (m_bMultisampled)
        gl::GenFramebuffers(1, &m_nMSAAFramebuffer);
}

GLRenderBufferObject::~GLRenderBufferObject()
{
    const GLuint framebuffers[] = {m_nFramebuffer, m_nMSAAFramebuffer};
    for (const GLuint framebuffer : framebuffers) {
        if (framebuffer) {
            StencilContent::Deleted(framebuffer);
            gl::DeleteFramebuffers(1, &framebuffer);
        }
    }
    DetachFromContext();
}

void GLRenderBufferObject::AttachToContext(Rd::RenderContext* context)
{
    if (m_pContext)
        static_cast<GLRenderContext*>(m_pContext)->DetachRBO(this);
    m_pContext = context;
    if (m_pContext)
        static_cast<GLRenderContext*>(m_pContext)->AttachRBO(this);
}

void GLRenderBufferObject::DetachFromContext()
{
    if (!m_pContext)
        return;
    static_cast<GLRenderContext*>(m_pContext)->DetachRBO(this);
    m_pContext = nullptr;
}

void GLRenderBufferObject::Begin()
{
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &m_nSavedFramebuffer);
    gl::GetIntegerv(GL_VIEWPORT, m_SavedViewport);
    if (m_bMultisampled) {
        // The resolve at the end lands in the plain framebuffer: it needs the textures.
        gl::BindFramebuffer(GL_FRAMEBUFFER, m_nFramebuffer);
        for (u32 i = 0; i < m_renderTargets.size(); ++i)
            if (GLColorAttachment* view = ColourOf(m_renderTargets[i]))
                view->AttachTexture(i);
        gl::BindFramebuffer(GL_FRAMEBUFFER, m_nMSAAFramebuffer);
    } else {
        gl::BindFramebuffer(GL_FRAMEBUFFER, m_nFramebuffer);
    }
    for (u32 i = 0; i < m_renderTargets.size(); ++i)
        if (GLColorAttachment* view = ColourOf(m_renderTargets[i]))
            view->AttachForDrawing(i);
    if (const GLDepthStencilView* view = dynamic_cast<const GLDepthStencilView*>(m_pDepthStencil))
        view->Attach();
    gl::Viewport(0, 0, GLsizei(m_nWidth), GLsizei(m_nHeight));
    GLRenderDevice::get()->SetScissorBase(0, 0, i32(m_nWidth), i32(m_nHeight));
}

void GLRenderBufferObject::End()
{
    if (m_bMultisampled) {
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, m_nMSAAFramebuffer);
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_nFramebuffer);
        gl::BlitFramebuffer(0, 0, GLint(m_nWidth), GLint(m_nHeight), 0, 0, GLint(m_nWidth), GLint(m_nHeight),
                            GL_COLOR_BUFFER_BIT, GL_NEAREST);
        const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        gl::DiscardFramebufferEXT(GL_READ_FRAMEBUFFER, m_pDepthStencil ? 3 : 0, attachments);
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(m_nSavedFramebuffer));
    gl::Viewport(m_SavedViewport[0], m_SavedViewport[1], m_SavedViewport[2], m_SavedViewport[3]);
    GLRenderDevice::get()->SetScissorBase(m_SavedViewport[0], m_SavedViewport[1], m_SavedViewport[2],
                                          m_SavedViewport[3]);
}

} // namespace GLRd
