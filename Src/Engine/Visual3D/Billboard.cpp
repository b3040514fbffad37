#include "Engine/Visual3D/core_Billboard.h"

#include <cmath>

#include "Visual3DShared.h"

namespace Core {

void Billboard::setColor(const Math::ColourValue& colour)
{
    const u32 packed = PackVertexColour(colour);
    for (u32 corner = 0; corner < CORNER_COUNT; ++corner) {
        m_Colours[corner] = colour;
        m_PackedColours[corner] = packed;
    }
}

void Billboard::setColors(const Math::ColourValue colours[CORNER_COUNT])
{
    for (u32 corner = 0; corner < CORNER_COUNT; ++corner) {
        m_Colours[corner] = colours[corner];
        m_PackedColours[corner] = PackVertexColour(colours[corner]);
    }
}

void Billboard::advance(float dt)
{
    if (m_fPhaseSpeed > -1e-6f && m_fPhaseSpeed < 1e-6f)
        return;
    m_fPhase += m_fPhaseSpeed * dt;
    if (!m_bPhaseWrap)
        return;
    m_fPhase = std::fmod(m_fPhase, 1.0f);
    if (m_fPhase < 0.0f)
        m_fPhase += 1.0f;
    // A tiny negative remainder plus one rounds to 1; a NaN phase starts again.
    if (!(m_fPhase < 1.0f) || !(m_fPhase >= 0.0f))
        m_fPhase = 0.0f;
}

} // namespace Core
