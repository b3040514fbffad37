#include "Engine/Visual3D/core_Particle.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scene/core_Node.h"

namespace Core {

Particle::~Particle()
{
    Utils::SafeRelease(m_pNode);
}

u32 Particle::getTexAniFrame(u32 frameCount) const
{
    if (frameCount == 0)
        return 0;
    const float frame = std::floor(m_fTexAniPos * float(frameCount));
    if (!(frame > 0.0f)) // NaN too
        return 0;
    if (frame >= 4294967295.0f)
        return m_bTexAniLooped ? 0 : frameCount - 1; // beyond counting: no meaningful frame
    const u32 whole = u32(frame);
    return m_bTexAniLooped ? whole % frameCount : std::min(whole, frameCount - 1);
}

Node* Particle::getNode()
{
    if (!m_pNode)
        m_pNode = Node::create(nullptr, Utils::String());
    return m_pNode;
}

} // namespace Core
