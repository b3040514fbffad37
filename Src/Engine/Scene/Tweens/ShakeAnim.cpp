#include "Engine/Scene/Tweens/core_ShakeAnim.h"

#include "Engine/Scene/core_Node.h"
#include "Tier0/Math/util_Random.h"

namespace Core {

ShakeAnim::ShakeAnim(const Math::Vector3& amplitude, bool bDampening, i32 nCount, float fDuration)
    : m_fInterval(nCount > 0 ? 1.0f / float(nCount) : 0.0f), m_bDampening(bDampening), m_vAmplitude(amplitude),
      m_vCurrentAmplitude(amplitude)
{
    m_TypeName = "ShakeAnim";
    setTimeRange(0.0f, fDuration);
}

ShakeAnim* ShakeAnim::create(const Math::Vector3& amplitude, bool bDampening, i32 nCount, float fDuration)
{
    return new ShakeAnim(amplitude, bDampening, nCount, fDuration);
}

void ShakeAnim::onReset()
{
    m_fNextShake = 0.0f;
}

void ShakeAnim::apply(float)
{
    Node* const node = dynamic_cast<Node*>(m_pTarget);
    if (!node)
        return;
    const float r = m_fEndTime > 0.0f ? m_fCurrentTime / m_fEndTime : 1.0f;
    if (m_fInterval != 0.0f) {
        if (r < m_fNextShake)
            return;
        m_fNextShake += m_fInterval;
    }
    if (m_bDampening)
        m_vCurrentAmplitude = m_vAmplitude * (1.0f - r);
    Math::Vector3 offset;
    // Drawn in the order x, y, z.
    offset.x = 2.0f * Utils::Random::Unit() * m_vCurrentAmplitude.x - m_vCurrentAmplitude.x;
    offset.y = 2.0f * Utils::Random::Unit() * m_vCurrentAmplitude.y - m_vCurrentAmplitude.y;
    offset.z = 2.0f * Utils::Random::Unit() * m_vCurrentAmplitude.z - m_vCurrentAmplitude.z;
    node->setPosition(node->getPosition() - m_vLastOffset + offset);
    node->markTransformDirty();
    m_vLastOffset = offset;
}

} // namespace Core
