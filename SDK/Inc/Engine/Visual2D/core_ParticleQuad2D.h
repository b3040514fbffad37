#pragma once
// One particle as the 2D pipeline draws it: four corners and one colour. The
// particle system rewrites these in place each tick; the pipeline turns the
// first count of them into vertices (each corner with the colour and the
// quad's texture coordinates) and submits them as one batch.
#include "Tier0/Math/math_ColourValue.h"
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

// Writes the quad of a particle of the given size (pixels) centred on the
// position, turned clockwise by the rotation (degrees). The colour is
// multiplied by its own alpha when premultiplied. Pure: touches only the quad.
void WriteParticleQuad(const Math::Vector2& position, float fSize, float fRotation,
                       const Math::ColourValue& colour, bool bPremultiplied, ParticleQuad2D& quad);

} // namespace Core
