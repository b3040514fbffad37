#include "GLDepthStencilView.h"
#include "GLRenderDevice.h"

namespace GLRd {

GLDepthStencilView::GLDepthStencilView(const Utils::String& name, ResourceDesc* desc, u32 sharingMode)
    : Rd::DepthStencilView(name, desc, sharingMode)
{
}

GLDepthStencilView::~GLDepthStencilView()
{
    Unload();
}

u32 GLDepthStencilView::Load(Vfs::DataStream*, u64)
{
    return RESULT_FAIL;
}

void GLDepthStencilView::Unload()
{
    if (m_nRenderbuffer)
        gl::DeleteRenderbuffers(1, &m_nRenderbuffer);
    m_nRenderbuffer = 0;
    SetLoadState(Base::RESOURCE_NOT_LOADED);
}

u32 GLDepthStencilView::Create(const Rd::DS_DESC& desc)
{
    m_Desc = desc;
    if (!(desc.m_fScale > 0.0f) || desc.m_nWidth == 0 || desc.m_nHeight == 0) {
        SetLoadState(Base::RESOURCE_LOAD_FAILED);
        return RESULT_FAIL;
    }
    m_nPixelWidth = Rd::ScaledSize(desc.m_nWidth, desc.m_fScale);
    m_nPixelHeight = Rd::ScaledSize(desc.m_nHeight, desc.m_fScale);
    if (m_nRenderbuffer)
        gl::DeleteRenderbuffers(1, &m_nRenderbuffer);
    gl::GenRenderbuffers(1, &m_nRenderbuffer);
    gl::BindRenderbuffer(GL_RENDERBUFFER, m_nRenderbuffer);
    GLRenderDevice* device = GLRenderDevice::get();
    const int samples = device->GetViewMultiSamples();
    if (desc.m_bMultisampled && samples > 0)
        gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8_OES, GLsizei(m_nPixelWidth),
                                           GLsizei(m_nPixelHeight));
    else
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, GLsizei(m_nPixelWidth),
                                GLsizei(m_nPixelHeight));
    device->RestoreViewColorBuffer();
    m_bHasStencil = true;
    SetLoadState(Base::RESOURCE_LOADED);
    return RESULT_OK;
}

void GLDepthStencilView::Attach() const
{
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_nRenderbuffer);
    if (m_bHasStencil)
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_nRenderbuffer);
}

} // namespace GLRd
