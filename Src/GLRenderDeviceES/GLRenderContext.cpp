#include <algorithm>

#include "GLApi.h"
#include "GLRenderContext.h"
#include "GLRenderDevice.h"
#include "GLStates.h"
#include "RenderDevice/rd_DepthStencilView.h"
#include "RenderDevice/rd_GraphicsProtocal.h"
#include "RenderDevice/rd_RenderBufferObject.h"
#include "Tier0/util_Debug.h"

namespace GLRd {

GLRenderContext::GLRenderContext(const Rd::RenderContextParams& params) : m_Parameter(params)
{
}

GLRenderContext::~GLRenderContext()
{
    Utils::SafeRelease(m_pDepthStencil);
    for (Rd::RenderBufferObject* object : std::vector<Rd::RenderBufferObject*>(m_AttachedRBOs))
        object->DetachFromContext();
    Utils::SafeRelease(m_pView);
    Utils::Log("GLRenderContext::dealloc().");
    GLRenderDevice::get()->ForgetRenderContext(this);
}

u32 GLRenderContext::Initialize(Rd::GraphicsProtocal* view)
{
    if (!view || !view->makeContextCurrent())
        return RESULT_FAIL;
    view->AddRef();
    Utils::SafeRelease(m_pView);
    m_pView = view;

    // Desktop screens report no scale of their own.
    const float contentScale = 1.0f;
    if (view->canSetContentScale())
        view->setContentScale(contentScale);
    view->layoutSubviews();
    view->restoreColorBuffer();

    ApplyInitialState();

    const Utils::Dim<double> frame = view->getFrameSize();
    const i32 width = i32(float(i32(frame.width)) * contentScale);
    const i32 height = i32(float(i32(frame.height)) * contentScale);
    m_Parameter.WindowSize = Utils::Dim<int>(width, height);
    m_Parameter.SurfaceSize = m_Parameter.WindowSize;
    Utils::Log("m_Parameter.WindowSize: surface size: %dx%d", width, height);

    m_bInitialized = true;
    m_VpPoint[0] = m_VpPoint[1] = 0;
    m_VpSize[0] = width;
    m_VpSize[1] = height;
    m_ViewportRect[0] = m_ViewportRect[1] = 0;
    m_ViewportRect[2] = width;
    m_ViewportRect[3] = height;
    m_fViewportScale = 1.0f;
    m_fOriginX = m_fOriginY = 0.0f;
    return RESULT_OK;
}

u32 GLRenderContext::Resize(const Rd::RenderContextParams&)
{
    return RESULT_OK;
}

u32 GLRenderContext::ApplyViewport()
{
    if (!m_pView)
        return RESULT_FAIL;
    gl::Viewport(m_VpPoint[0], m_VpPoint[1], m_VpSize[0], m_VpSize[1]);
    GLRenderDevice::get()->SetScissorBase(m_VpPoint[0], m_VpPoint[1], m_VpSize[0], m_VpSize[1]);
    return RESULT_OK;
}

void GLRenderContext::Present()
{
    if (m_pView)
        m_pView->swapBuffers();
}

u32 GLRenderContext::SaveScreenshot(u32, const Utils::String& fileName)
{
    // Screenshots need the image encoders, which this device does not reach yet.
    Utils::LogError("GLRenderContext::SaveScreenshot [%s] is not available.", fileName.c_str());
    return RESULT_FAIL;
}

Utils::Dim<int> GLRenderContext::GetSurfaceSize()
{
    if (!m_pView)
        return Utils::Dim<int>();
    const Utils::Dim<double> frame = m_pView->getFrameSize();
    return Utils::Dim<int>(int(frame.width), int(frame.height));
}

Rd::DepthStencilView* GLRenderContext::GetDepthStencilView()
{
    if (m_pDepthStencil)
        m_pDepthStencil->AddRef();
    return m_pDepthStencil;
}

void GLRenderContext::SetDepthStencilView(Rd::DepthStencilView* view)
{
    if (view == m_pDepthStencil)
        return;
    Utils::SafeRelease(m_pDepthStencil);
    m_pDepthStencil = view;
}

void GLRenderContext::AdjustViewport()
{
    // The design resolution follows the device type; until it is settled the
    // viewport stays the whole surface.
}

void GLRenderContext::RegisterListener(Base::EventListener* listener)
{
    if (m_bInitialized)
        Base::EventDispatcher::RegisterListener(listener);
}

void GLRenderContext::DetachRBO(Rd::RenderBufferObject* object)
{
    const auto it = std::find(m_AttachedRBOs.begin(), m_AttachedRBOs.end(), object);
    if (it != m_AttachedRBOs.end())
        m_AttachedRBOs.erase(it);
}

} // namespace GLRd
