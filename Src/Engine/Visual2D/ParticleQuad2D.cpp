#include "Engine/Visual2D/core_ParticleQuad2D.h"

namespace Core {

void WriteParticleQuad(const Math::Vector2& position, float fSize, float fRotation,
                       const Math::ColourValue& colour, bool bPremultiplied, ParticleQuad2D& quad)
{
    WriteParticleQuadCorners(position, fSize, fRotation, quad.corners);
    quad.colour = ParticleQuadColour(colour, bPremultiplied);
}

} // namespace Core
