#include "Engine/Visual3D/core_Particle.h"

#include <cmath>

#include "Engine/Scene/core_Node.h"

namespace Core {

Particle::~Particle()
{
    Utils::SafeRelease(m_pNode);
}

void Particle::advanceTexture(float dt)
{
    if (std::fabs(m_fTexAniSpeed) < 1e-6f)
        return;
    m_fTexAniPos += m_fTexAniSpeed * dt;
    if (m_bTexAniLooped) {
        m_fTexAniPos = std::fmod(m_fTexAniPos, 1.0f);
        if (m_fTexAniPos < 0.0f)
            m_fTexAniPos += 1.0f;
    }
}

Node* Particle::getNode()
{
    if (!m_pNode)
        m_pNode = Node::create(nullptr, Utils::String());
    return m_pNode;
}

} // namespace Core
