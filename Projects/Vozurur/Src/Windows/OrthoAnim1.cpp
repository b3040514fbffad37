#include "Vozurur/Windows/voz_OrthoAnim1.h"

#include "Engine/Scene/core_Camera.h"

namespace Vozurur {

OrthoAnim1::OrthoAnim1(float fFromZoom, float fToZoom, float fDuration) : m_fFromZoom(fFromZoom), m_fToZoom(fToZoom)
{
    m_TypeName = TYPE_NAME;
    setTimeRange(0.0f, fDuration > 0.0f ? fDuration : 0.0f);
}

void OrthoAnim1::apply(float)
{
    Core::Camera* const camera = dynamic_cast<Core::Camera*>(m_pTarget);
    if (!camera)
        return;
    const float fLength = getLength();
    // An empty range has nothing to move through: straight to the end value.
    const float t = fLength > 0.0f ? (m_fCurrentTime - m_fStartTime) / fLength : 1.0f;
    camera->setOrthoZoom(m_fFromZoom + (m_fToZoom - m_fFromZoom) * t);
}

} // namespace Vozurur
