#include "GLRenderDevice.h"
#include "GLRenderTargetView.h"
#include "GLTexture.h"
#include "Tier0/Resource/base_ResourceManager.h"
#include "Tier0/Utils/util_Debug.h"

namespace GLRd {

GLRenderTargetView::GLRenderTargetView(const Utils::String& name, ResourceDesc* desc, u32 sharingMode)
    : Rd::RenderTargetView(name, desc, sharingMode)
{
}

GLRenderTargetView::~GLRenderTargetView()
{
    Unload();
    if (m_pTexture)
        m_pTexture->Release();
}

u32 GLRenderTargetView::Load(Vfs::DataStream*, u64)
{
    return RESULT_FAIL;
}

void GLRenderTargetView::Unload()
{
    if (GetLoadState() == Base::RESOURCE_LOADED && m_pTexture)
        m_pTexture->Unload();
    if (m_nMSAAColorbuffer)
        gl::DeleteRenderbuffers(1, &m_nMSAAColorbuffer);
    m_nMSAAColorbuffer = 0;
    SetLoadState(Base::RESOURCE_NOT_LOADED);
}

Rd::Texture* GLRenderTargetView::GetTexture()
{
    if (m_pTexture)
        m_pTexture->AddRef();
    return m_pTexture;
}

bool GLRenderTargetView::CheckSize() const
{
    switch (m_Desc.m_nDimension) {
    case Rd::RT_DIMENSION_2D: return m_Desc.m_nWidth != 0 && m_Desc.m_nHeight != 0;
    case Rd::RT_DIMENSION_CUBE: return m_Desc.m_nWidth != 0 && m_Desc.m_nHeight == m_Desc.m_nWidth;
    case Rd::RT_DIMENSION_VOLUME: return m_Desc.m_nWidth != 0 && m_Desc.m_nHeight != 0 && m_Desc.m_nDepth != 0;
    default: return false;
    }
}

u32 GLRenderTargetView::Initialize(const Rd::RT_DESC& desc)
{
    if (!ENGINE_ASSERT_TEXT(desc.m_RTFormat != Rd::SFMT_UNKNOWN, "Desc.m_RTFormat != Rd::SFMT_UNKNOWN"))
        return RESULT_FAIL;
    m_Desc = desc;
    if (!(desc.m_fScale > 0.0f)) {
        SetLoadState(Base::RESOURCE_LOAD_FAILED);
        return RESULT_FAIL;
    }
    if (desc.m_nDimension > Rd::RT_DIMENSION_VOLUME)
        return RESULT_FAIL;
    if (!CheckSize()) {
        SetLoadState(Base::RESOURCE_LOAD_FAILED);
        return RESULT_FAIL;
    }
    // Cube and volume views have no storage on this device.
    if (desc.m_nDimension == Rd::RT_DIMENSION_2D) {
        m_nPixelWidth = Rd::ScaledSize(desc.m_nWidth, desc.m_fScale);
        m_nPixelHeight = Rd::ScaledSize(desc.m_nHeight, desc.m_fScale);
        if (m_nMSAAColorbuffer)
            gl::DeleteRenderbuffers(1, &m_nMSAAColorbuffer);
        m_nMSAAColorbuffer = 0;
        if (InitializeTexture() != RESULT_OK) {
            SetLoadState(Base::RESOURCE_LOAD_FAILED);
            return RESULT_FAIL;
        }
        if (desc.m_bMultisampled)
            CreateMultisampleStorage();
    }
    SetLoadState(Base::RESOURCE_LOADED);
    return RESULT_OK;
}

u32 GLRenderTargetView::InitializeTexture()
{
    if (!m_pTexture) {
        Base::BaseResourceManager* manager =
            GetOwner() ? GetOwner() : GLRenderDevice::get()->GetResourceManager();
        Base::Resource* resource = manager->CreateResource(Rd::RESOURCE_TEXTURE);
        m_pTexture = dynamic_cast<GLTexture*>(resource);
        if (!m_pTexture) {
            Utils::SafeRelease(resource);
            Utils::LogError("GLRenderTargetView::Initialize cannot make its texture.");
            return RESULT_FAIL;
        }
    }
    Rd::TEXTURE_DESC texture;
    texture.m_nWidth = m_nPixelWidth;
    texture.m_nHeight = m_nPixelHeight;
    texture.m_nDepth = 0;
    texture.m_nMipCount = 0;
    texture.m_nCount = 0;
    texture.m_nFlags = 0;
    texture.m_nWrapMode = Rd::WRAP_CLAMP;
    texture.m_Format = m_Desc.m_RTFormat;
    texture.m_nSourceFormat = 13;
    texture.m_nDimension = Rd::TEXTURE_2D;
    const u32 result = m_pTexture->Initialize(texture);
    m_pTexture->SetFlag(1);
    return result;
}

// Without samples on the drawing view the view draws straight into its texture.
void GLRenderTargetView::CreateMultisampleStorage()
{
    GLRenderDevice* device = GLRenderDevice::get();
    const int samples = device->GetViewMultiSamples();
    if (samples <= 0)
        return;
    gl::GenRenderbuffers(1, &m_nMSAAColorbuffer);
    gl::BindRenderbuffer(GL_RENDERBUFFER, m_nMSAAColorbuffer);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8_OES, GLsizei(m_nPixelWidth),
                                       GLsizei(m_nPixelHeight));
    device->RestoreViewColorBuffer();
}

void GLRenderTargetView::AttachForDrawing(u32 index)
{
    if (m_nMSAAColorbuffer)
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + index, GL_RENDERBUFFER,
                                    m_nMSAAColorbuffer);
    else
        AttachTexture(index);
}

void GLRenderTargetView::AttachTexture(u32 index)
{
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + index, GL_TEXTURE_2D,
                             m_pTexture ? m_pTexture->GetGLName() : 0, 0);
}

} // namespace GLRd
