#include "LibAux/Platform/aux_InterfaceOrientation.h"

#include "LibAux/Platform/aux_DeviceInfo.h"
#include "RenderDevice/rd_RenderContext.h"

namespace Aux {

const char* InterfaceOrientationName(u32 orientation)
{
    switch (orientation) {
    case ORIENTATION_PORTRAIT: return "UIInterfaceOrientationPortrait";
    case ORIENTATION_PORTRAIT_UPSIDE_DOWN: return "UIInterfaceOrientationPortraitUpsideDown";
    case ORIENTATION_LANDSCAPE_RIGHT: return "UIInterfaceOrientationLandscapeRight";
    case ORIENTATION_LANDSCAPE_LEFT: return "UIInterfaceOrientationLandscapeLeft";
    default: return nullptr;
    }
}

bool IsLandscape(u32 orientation)
{
    return orientation == ORIENTATION_LANDSCAPE_RIGHT || orientation == ORIENTATION_LANDSCAPE_LEFT;
}

u32 StatusBarOrientation()
{
    Rd::RenderContext* const context = DefaultRenderContext();
    if (!context)
        return ORIENTATION_PORTRAIT;
    const Utils::Dim<int> surface = context->GetSurfaceSize();
    return surface.width > surface.height ? ORIENTATION_LANDSCAPE_RIGHT : ORIENTATION_PORTRAIT;
}

} // namespace Aux
