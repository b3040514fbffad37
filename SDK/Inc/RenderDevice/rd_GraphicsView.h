#pragma once
// Factory of drawing surfaces: an SDL2 window with an OpenGL ES 2.0 context,
// or a headless surface (EGL without a window system, drawing into an
// off-screen framebuffer that stands in for the window; present = flush).
#include "RenderDevice/rd_GraphicsProtocal.h"

namespace Rd {

struct GRAPHICS_VIEW_DESC
{
    GRAPHICS_VIEW_DESC() : m_nWidth(1024), m_nHeight(768), m_bHeadless(true), m_pTitle("Vozurur") {}

    int m_nWidth;        // frame width in points
    int m_nHeight;       // frame height in points
    bool m_bHeadless;    // true: no window, no display needed
    const char* m_pTitle; // window title
};

class GraphicsView
{
public:
    // A new view holding one reference for the caller; null when no OpenGL ES 2.0
    // context can be made (the reason is logged).
    static GraphicsProtocal* viewWithFrame(const GRAPHICS_VIEW_DESC& desc);
};

} // namespace Rd
