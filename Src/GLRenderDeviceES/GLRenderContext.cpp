#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "GLApi.h"
#include "GLRenderContext.h"
#include "GLRenderDevice.h"
#include "GLStates.h"
#include "RenderDevice/rd_DepthStencilView.h"
#include "RenderDevice/rd_GraphicsProtocal.h"
#include "RenderDevice/rd_RenderBufferObject.h"
#include "Surface/GLDrawingSurface.h"
#include "Tier0/Image/img_Image.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_FileName.h"
#include "Tier0/Platform/util_SystemInfo.h"

namespace GLRd {

namespace {

// The design resolution of a device type, long side first.
Utils::Dim<int> DesignResolution(u32 deviceType)
{
    switch (deviceType) {
    case Utils::SystemInfo::DEVICE_PC:
    case Utils::SystemInfo::DEVICE_IPAD: return Utils::Dim<int>(1024, 768);
    case Utils::SystemInfo::DEVICE_IPHONE: return Utils::Dim<int>(480, 320);
    case Utils::SystemInfo::DEVICE_IPHONE4: return Utils::Dim<int>(960, 640);
    case Utils::SystemInfo::DEVICE_IPAD_HD: return Utils::Dim<int>(2048, 1536);
    case Utils::SystemInfo::DEVICE_IPHONE6: return Utils::Dim<int>(1334, 750);
    case Utils::SystemInfo::DEVICE_IPHONE6P: return Utils::Dim<int>(2208, 1242);
    case Utils::SystemInfo::DEVICE_HD720: return Utils::Dim<int>(1280, 720);
    case Utils::SystemInfo::DEVICE_HD1080: return Utils::Dim<int>(1920, 1080);
    // iphone5, and any code without a row: the layout of screens that match no known size.
    default: return Utils::Dim<int>(1136, 640);
    }
}

// The type the screen itself asks for, whatever layout was chosen since.
u32 DetectedDeviceType(const Utils::SystemInfo& info)
{
    return Utils::SystemInfo::ChooseDeviceType(info.GetScreenShortSide(), info.GetScreenLongSide(),
                                               info.GetScreenScale());
}

// The screen's scale, except that the two non-Retina layouts draw at scale 1.
float ContentScale(const Utils::SystemInfo& info)
{
    const float scale = info.GetScreenScale();
    const u32 type = info.GetDeviceType();
    if (scale == 2.0f && (type == Utils::SystemInfo::DEVICE_IPHONE || type == Utils::SystemInfo::DEVICE_IPAD))
        return 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

} // namespace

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

    const float contentScale = ContentScale(*Utils::SystemInfo::getInstance());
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
    ++m_nPresented;
    GLRenderDevice::get()->SetRasterizing(m_nPresented % m_nDrawnFrameInterval == 0);
}

void GLRenderContext::SetDrawnFrameInterval(u32 nInterval)
{
    m_nDrawnFrameInterval = nInterval > 0 ? nInterval : 1;
    m_nPresented = 0;
    GLRenderDevice::get()->SetRasterizing(true);
}

bool GLRenderContext::IsPlainFileName(const Utils::String& fileName)
{
    return Utils::IsPlainFileName(fileName);
}

std::vector<u8> GLRenderContext::ReadViewportTopDown() const
{
    const i32 width = m_VpSize[0];
    const i32 height = m_VpSize[1];
    if (width <= 0 || height <= 0)
        return std::vector<u8>();
    const size_t rowBytes = size_t(width) * 4u;
    std::vector<u8> bottomUp(rowBytes * size_t(height));

    // A multisampled view keeps the presented frame in its resolve framebuffer.
    const GLDrawingSurface* surface = dynamic_cast<const GLDrawingSurface*>(m_pView);
    const bool resolved = surface && surface->isMultiSampling();
    GLint previous = 0;
    if (resolved) {
        gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        gl::BindFramebuffer(GL_FRAMEBUFFER, surface->getDefaultFramebuffer());
    }
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(m_VpPoint[0], m_VpPoint[1], width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (resolved)
        gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));

    std::vector<u8> topDown(bottomUp.size());
    for (i32 row = 0; row < height; ++row)
        std::memcpy(&topDown[size_t(row) * rowBytes], &bottomUp[size_t(height - 1 - row) * rowBytes], rowBytes);
    return topDown;
}

bool GLRenderContext::WriteFileAtomically(const Utils::String& path, const u8* data, size_t size)
{
    std::string temporary = path + ".XXXXXX";
    const int descriptor = mkstemp(&temporary[0]);
    if (descriptor < 0)
        return false;
    fchmod(descriptor, 0644);
    FILE* file = fdopen(descriptor, "wb");
    if (!file) {
        close(descriptor);
        unlink(temporary.c_str());
        return false;
    }
    const bool written = std::fwrite(data, 1, size, file) == size;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

u32 GLRenderContext::SaveScreenshot(u32, const Utils::String& fileName)
{
    if (!IsPlainFileName(fileName)) {
        Utils::LogError("GLRenderContext::SaveScreenshot refuses [%s]: a plain file name is needed.",
                        fileName.c_str());
        return RESULT_FAIL;
    }
    const std::vector<u8> pixels = ReadViewportTopDown();
    if (pixels.empty())
        return RESULT_FAIL;
    const Utils::Dim<u32> size{u32(m_VpSize[0]), u32(m_VpSize[1])};
    Utils::DataBlob* encoded = ImageLib::Image::Save(pixels.data(), ImageLib::Image::FILE_FORMAT_PNG,
                                                     ImageLib::Image::PIXEL_RGBA8, size, false);
    if (!encoded)
        return RESULT_FAIL;

    const Utils::String path = Utils::GetDocumentPath(fileName);
    const bool written = WriteFileAtomically(path, encoded->GetData(), encoded->GetSize());
    encoded->Release();
    if (!written) {
        Utils::LogError("Write to File [%s] Failed", path.c_str());
        return RESULT_FAIL;
    }
    Utils::Log("Write to File [%s] Okay", path.c_str());
    return RESULT_OK;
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
    Utils::SystemInfo* info = Utils::SystemInfo::getInstance();
    const bool landscape = m_Parameter.WindowSize.width > m_Parameter.WindowSize.height;
    const u32 deviceType = info->GetDeviceType();
    const Utils::Dim<int> longFirst = DesignResolution(deviceType);
    const Utils::Dim<int> design = landscape ? longFirst : Utils::Dim<int>(longFirst.height, longFirst.width);

    // A Retina tablet running a smaller layout draws at point resolution.
    if (m_pView && !m_pView->isContextInitialized() && m_pView->canSetContentScale() &&
        DetectedDeviceType(*info) == Utils::SystemInfo::DEVICE_IPAD_HD &&
        deviceType != Utils::SystemInfo::DEVICE_IPAD_HD) {
        info->SetScreen(info->GetScreenShortSide(), info->GetScreenLongSide(), 1.0f);
        info->SetDeviceType(deviceType);
        m_pView->setContentScale(1.0f);
        m_Parameter.SurfaceSize.width /= 2;
        m_Parameter.SurfaceSize.height /= 2;
    }

    const Utils::Dim<int> surface = m_Parameter.SurfaceSize;
    if (surface.width <= 0 || surface.height <= 0) {
        Utils::LogError("GLRenderContext::AdjustViewport without a surface [%dx%d].", surface.width, surface.height);
        return;
    }
    m_Parameter.WindowSize = surface;
    m_ViewportRect[0] = m_ViewportRect[1] = 0;
    m_ViewportRect[2] = surface.width;
    m_ViewportRect[3] = surface.height;

    float scale = float(surface.width) / float(design.width);
    const float surfaceAspect = float(surface.width) / float(surface.height);
    const float designAspect = float(design.width) / float(design.height);
    i32 originX = 0;
    i32 originY = 0;
    if (surfaceAspect < designAspect) {
        // Bars above and below.
        originY = i32((float(surface.height) - float(design.height) * scale) * 0.5f);
        m_ViewportRect[3] = i32(float(design.height) * scale + float(originY));
    } else if (surfaceAspect > designAspect) {
        // Bars left and right.
        scale = float(surface.height) / float(design.height);
        originX = i32((float(surface.width) - float(design.width) * scale) * 0.5f);
        m_ViewportRect[2] = i32(float(design.width) * scale + float(originX));
    }
    m_VpPoint[0] = originX;
    m_VpPoint[1] = originY;
    m_VpSize[0] = m_ViewportRect[2] - originX;
    m_VpSize[1] = m_ViewportRect[3] - originY;
    Utils::Log("GLRenderContext::AdjustViewport m_VpPoint [%d,%d] Size [%d,%d] Sclae [%f].", originX, originY,
               m_VpSize[0], m_VpSize[1], double(scale));

    m_fViewportScale = scale;
    m_Parameter.WindowSize = design;
    m_fOriginX = float(originX);
    m_fOriginY = float(originY);

    Rd::ResizeEventArgs resize(design.width, design.height);
    ProcessEvent(&resize);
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
