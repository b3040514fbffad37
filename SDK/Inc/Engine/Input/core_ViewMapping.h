#pragma once
// Between view points (the platform's: y down, in points) and engine units
// (the render context's design pixels: y up). With s the screen scale, H the
// drawing view's height in points, k the viewport scale and (ox, oy) the
// viewport's origin in pixels:
//   engine X = (x s - ox) / k, Y = (s H - y s - oy) / k
//   view   x = (X k + ox) / s, y = (s H - Y k - oy) / s
// The touch view and the text entry place things with the same mapping.
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Math/math_Vector3.h"

namespace Rd {
class RenderContext;
} // namespace Rd

namespace Core {

struct ViewMapping
{
    float fViewHeight = 0.0f;    // H, points
    float fViewportScale = 1.0f; // k, never 0
    float fOriginX = 0.0f;       // ox, pixels
    float fOriginY = 0.0f;       // oy, pixels

    // The screen scale of the device (1 when it gives none).
    static float ScreenScale();

    // Keeps the view height; a scale that is not above 0 reads as 1.
    void SetViewport(float fScale, float fOriginX, float fOriginY);
    // The context's surface height and fitted viewport.
    void TakeFrom(Rd::RenderContext& context);

    // A view point in engine units, z 0.
    Math::Vector3 MapToGL(float x, float y) const;
    // An engine point in view points.
    Math::Vector2 MapToUI(float x, float y) const;
};

} // namespace Core
