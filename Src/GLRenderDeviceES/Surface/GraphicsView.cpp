#include "RenderDevice/rd_GraphicsView.h"
#include "Surface/HeadlessSurface.h"
#include "Surface/WindowSurface.h"
#include "Tier0/Utils/util_Debug.h"

namespace Rd {

GraphicsProtocal* GraphicsView::viewWithFrame(const GRAPHICS_VIEW_DESC& desc)
{
    if (desc.m_bHeadless) {
        GLRd::HeadlessSurface* surface = new GLRd::HeadlessSurface(desc.m_nWidth, desc.m_nHeight);
        if (surface->isValid())
            return surface;
        surface->Release();
        Utils::LogError("GraphicsView: no headless OpenGL ES 2.0 context.");
        return nullptr;
    }
    GLRd::WindowSurface* surface = new GLRd::WindowSurface(desc.m_nWidth, desc.m_nHeight, desc.m_pTitle);
    if (surface->isValid())
        return surface;
    surface->Release();
    return nullptr;
}

} // namespace Rd
