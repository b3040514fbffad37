#include "Engine/Visual2D/core_ParticleQuad2D.h"

#include <cmath>

#include "Tier0/Math/math_Math.h"

namespace Core {

void WriteParticleQuad(const Math::Vector2& position, float fSize, float fRotation,
                       const Math::ColourValue& colour, bool bPremultiplied, ParticleQuad2D& quad)
{
    const float fHalf = fSize * 0.5f;
    const float x = position.x;
    const float y = position.y;
    if (fRotation == 0.0f) {
        quad.corners[ParticleQuad2D::BOTTOM_LEFT] = Math::Vector2(x - fHalf, y - fHalf);
        quad.corners[ParticleQuad2D::BOTTOM_RIGHT] = Math::Vector2(x + fHalf, y - fHalf);
        quad.corners[ParticleQuad2D::TOP_LEFT] = Math::Vector2(x - fHalf, y + fHalf);
        quad.corners[ParticleQuad2D::TOP_RIGHT] = Math::Vector2(x + fHalf, y + fHalf);
    } else {
        // y grows upwards, so turning by minus the angle reads as clockwise.
        const float r = -Math::degreesToRadians(fRotation);
        const float c = std::cos(r);
        const float s = std::sin(r);
        const float dx[4] = {-fHalf, fHalf, -fHalf, fHalf};
        const float dy[4] = {-fHalf, -fHalf, fHalf, fHalf};
        for (int i = 0; i < 4; ++i)
            quad.corners[i] = Math::Vector2(x + dx[i] * c - dy[i] * s, y + dx[i] * s + dy[i] * c);
    }
    quad.colour = colour;
    if (bPremultiplied) {
        quad.colour.r *= colour.a;
        quad.colour.g *= colour.a;
        quad.colour.b *= colour.a;
    }
}

} // namespace Core
