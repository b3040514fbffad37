#pragma once
// One particle as the 2D pipeline draws it: four corners and one colour. The
// particle system rewrites these in place each tick; the pipeline turns the
// first count of them into vertices (each corner with the colour and the
// quad's texture coordinates) and submits them as one batch.
#include <cmath>

#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Math.h"
#include "Tier0/Math/math_Vector2.h"

namespace Core {

struct ParticleQuad2D
{
    enum Corner
    {
        BOTTOM_LEFT = 0,
        BOTTOM_RIGHT = 1,
        TOP_LEFT = 2,
        TOP_RIGHT = 3
    };

    Math::Vector2 corners[4];   // in Corner order, local to the system, z = 0
    Math::ColourValue colour;   // the particle colour, premultiplied when the texture wants it
};

// The corners (in Corner order) of a particle of the given size (pixels)
// centred on the position, turned clockwise by the rotation (degrees).
// Inline: the particle system runs it for every live particle every tick.
inline void WriteParticleQuadCorners(const Math::Vector2& position, float fSize, float fRotation,
                                     Math::Vector2 corners[4])
{
    const float fHalf = fSize * 0.5f;
    const float x = position.x;
    const float y = position.y;
    if (fRotation == 0.0f) {
        corners[ParticleQuad2D::BOTTOM_LEFT] = Math::Vector2(x - fHalf, y - fHalf);
        corners[ParticleQuad2D::BOTTOM_RIGHT] = Math::Vector2(x + fHalf, y - fHalf);
        corners[ParticleQuad2D::TOP_LEFT] = Math::Vector2(x - fHalf, y + fHalf);
        corners[ParticleQuad2D::TOP_RIGHT] = Math::Vector2(x + fHalf, y + fHalf);
        return;
    }
    // y grows upwards, so turning by minus the angle reads as clockwise.
    const float r = -Math::degreesToRadians(fRotation);
    const float c = std::cos(r);
    const float s = std::sin(r);
    const float dx[4] = {-fHalf, fHalf, -fHalf, fHalf};
    const float dy[4] = {-fHalf, -fHalf, fHalf, fHalf};
    for (int i = 0; i < 4; ++i)
        corners[i] = Math::Vector2(x + dx[i] * c - dy[i] * s, y + dx[i] * s + dy[i] * c);
}

// The colour a quad is drawn with: multiplied by its own alpha when premultiplied.
inline Math::ColourValue ParticleQuadColour(const Math::ColourValue& colour, bool bPremultiplied)
{
    if (!bPremultiplied)
        return colour;
    return Math::ColourValue(colour.r * colour.a, colour.g * colour.a, colour.b * colour.a, colour.a);
}

// Writes the quad of a particle of the given size (pixels) centred on the
// position, turned clockwise by the rotation (degrees). The colour is
// multiplied by its own alpha when premultiplied. Pure: touches only the quad.
void WriteParticleQuad(const Math::Vector2& position, float fSize, float fRotation,
                       const Math::ColourValue& colour, bool bPremultiplied, ParticleQuad2D& quad);

} // namespace Core
