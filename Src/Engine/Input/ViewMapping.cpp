#include "Engine/Input/core_ViewMapping.h"

#include "Engine/Runtime/core_Global.h"
#include "RenderDevice/rd_RenderContext.h"
#include "Tier0/Platform/util_SystemInfo.h"

namespace Core {

float ViewMapping::ScreenScale()
{
    const Utils::SystemInfo* info = __PTR_GLOBAL->pSystemInfo;
    if (!info)
        info = Utils::SystemInfo::getInstance();
    const float fScale = info->GetScreenScale();
    return fScale > 0.0f ? fScale : 1.0f;
}

void ViewMapping::SetViewport(float fScale, float fX, float fY)
{
    // A zero scale would map every point to infinity.
    fViewportScale = fScale > 0.0f ? fScale : 1.0f;
    fOriginX = fX;
    fOriginY = fY;
}

void ViewMapping::TakeFrom(Rd::RenderContext& context)
{
    fViewHeight = float(context.GetSurfaceSize().height);
    const Utils::Point<float> origin = context.GetViewportOrigin();
    SetViewport(context.GetViewportScale(), origin.x, origin.y);
}

Math::Vector3 ViewMapping::MapToGL(float x, float y) const
{
    const float s = ScreenScale();
    return Math::Vector3((x * s - fOriginX) / fViewportScale, (s * fViewHeight - y * s - fOriginY) / fViewportScale,
                         0.0f);
}

Math::Vector2 ViewMapping::MapToUI(float x, float y) const
{
    const float s = ScreenScale();
    return Math::Vector2((x * fViewportScale + fOriginX) / s, (s * fViewHeight - y * fViewportScale - fOriginY) / s);
}

} // namespace Core
