#include <GLES2/gl2.h>

#include "GLRenderDeviceES/Surface/gl_HeadlessDevice.h"
#include "RenderDevice/rd_GraphicsView.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Surface/GLDrawingSurface.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Platform/util_HeapTuning.h"


namespace GLRd {

HeadlessDevice::HeadlessDevice(const HEADLESS_DEVICE_DESC& desc) : m_pDevice(Rd::RenderDevice::getInstance())
{
    // Programs that come up headless start without the engine root: their
    // frames get the heap settings the root's start-up would give them.
    Utils::KeepFreedHeapMemory();
    Vfs::FileSystem* fileSystem = desc.m_pFileSystem ? desc.m_pFileSystem : Vfs::FileSystem::getInstance();
    m_pDevice->Initialize(fileSystem, desc.m_nMSAASamples);
    Rd::GRAPHICS_VIEW_DESC viewDesc;
    viewDesc.m_nWidth = desc.m_nWidth;
    viewDesc.m_nHeight = desc.m_nHeight;
    viewDesc.m_bHeadless = true;
    m_pView = Rd::GraphicsView::viewWithFrame(viewDesc);
    if (!m_pView)
        return;
    Rd::RenderContextParams params;
    params.WindowSize = Utils::Dim<int>(desc.m_nWidth, desc.m_nHeight);
    m_pContext = m_pDevice->CreateRenderContext(m_pView, params);
    if (m_pContext)
        m_pContext->ApplyViewport();
}

HeadlessDevice::~HeadlessDevice()
{
    Utils::SafeRelease(m_pContext);
    Utils::SafeRelease(m_pView);
    m_pDevice->Shutdown();
}

std::vector<u8> ReadViewPixels(const Rd::GraphicsProtocal* view)
{
    const GLDrawingSurface* surface = static_cast<const GLDrawingSurface*>(view);
    if (!surface)
        return {};
    const Utils::Dim<double> size = surface->getSurfaceSize();
    const int width = int(size.width);
    const int height = int(size.height);
    std::vector<u8> pixels(size_t(width) * size_t(height) * 4u);
    // Read outside the counted dispatch, from the framebuffer that is presented.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, surface->getDefaultFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return pixels;
}

std::vector<u8> HeadlessDevice::ReadPixels() const
{
    return ReadViewPixels(m_pView);
}

u32 HeadlessDevice::ReadPixel(int x, int y) const
{
    const std::vector<u8> pixels = ReadPixels();
    const Utils::Dim<double> size = m_pView ? m_pView->getSurfaceSize() : Utils::Dim<double>();
    const int width = int(size.width);
    const int height = int(size.height);
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const u8* pixel = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4u];
    return u32(pixel[0]) | (u32(pixel[1]) << 8) | (u32(pixel[2]) << 16) | (u32(pixel[3]) << 24);
}

} // namespace GLRd
