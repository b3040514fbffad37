#include "Engine/Timer/core_SimpleTask.h"

namespace Core {

void SimpleTask::tick(float fFrameTime)
{
    if (isDone())
        return;
    const float fPrevious = m_fElapsed;
    m_fElapsed += fFrameTime;
    if (m_fElapsed >= m_fDuration)
        m_fElapsed = m_fDuration;
    onProgress(m_fElapsed, m_fDuration, fPrevious);
}

} // namespace Core
