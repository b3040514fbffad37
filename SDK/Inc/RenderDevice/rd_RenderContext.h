#pragma once
// The on-screen context of a drawing view: viewport, presentation, screenshots,
// and resize notices to its listeners.
#include "Tier0/Base/base_EventDispatcher.h"
#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_Point.h"
#include "Tier0/Utils/util_RefCount.h"
#include "Tier0/Utils/util_String.h"

namespace Rd {

class DepthStencilView;
class GraphicsProtocal;

struct RenderContextParams
{
    RenderContextParams() : m_bFlag0(0), m_bFlag1(0) {}

    u8 m_bFlag0;                   // carried, not read by the GL context
    u8 m_bFlag1;                   // carried, not read by the GL context
    Utils::Dim<int> WindowSize;    // requested size; the context keeps its real size here
    Utils::Dim<int> SurfaceSize;   // the surface in pixels (set by the context)
};

// Sent to the context's listeners when the design resolution is settled.
struct ResizeEventArgs : public Base::EventArgs
{
    ResizeEventArgs(i32 width, i32 height) : Base::EventArgs(Base::EVENT_RESIZE), m_nWidth(width), m_nHeight(height) {}

    i32 m_nWidth;     // design resolution
    i32 m_nHeight;
    i32 m_nReserved0 = 0;
    i32 m_nReserved1 = 0;
};

class RenderContext : public Utils::RefCount, public Base::EventDispatcher
{
public:
    virtual u32 Resize(const RenderContextParams& params) = 0;
    virtual u32 ApplyViewport() = 0;
    virtual void Present() = 0;
    virtual u32 SaveScreenshot(u32 format, const Utils::String& fileName) = 0;
    // The view's size in points.
    virtual Utils::Dim<int> GetSurfaceSize() = 0;
    virtual GraphicsProtocal* GetView() = 0;
    // With one more reference for the caller, or null.
    virtual DepthStencilView* GetDepthStencilView() = 0;
    virtual void AdjustViewport() = 0;
    // The parameter record: WindowSize is the surface size after creation and
    // the design resolution once AdjustViewport has run.
    virtual const RenderContextParams& GetParameters() const = 0;
    // How AdjustViewport fitted the design resolution into the surface: device
    // pixels per design pixel, and the viewport's lower-left corner in device
    // pixels (1 and 0, 0 while the viewport covers the surface as it is).
    virtual float GetViewportScale() const { return 1.0f; }
    virtual Utils::Point<float> GetViewportOrigin() const { return Utils::Point<float>(); }
    // One frame in nInterval reaches the pixels; the frames between are built,
    // bound and submitted as usual, but their draw calls rasterize nothing.
    // For programs that play long stretches on a software rasterizer (tests
    // that look at the game's state, not at its picture). 1: every frame.
    virtual void SetDrawnFrameInterval(u32 nInterval) { (void)nInterval; }
    virtual u32 GetDrawnFrameInterval() const { return 1; }

protected:
    ~RenderContext() override = default;
};

} // namespace Rd
