#include "Engine/Timer/core_Trigger.h"

#include "Tier0/Utils/util_Callback.h"

namespace Core {

Trigger::Trigger(Utils::CFuncPtrWrapper* callback, i32 nId, float fDelay)
    : SimpleTask(fDelay > 0.0f ? fDelay : 0.0f), m_nId(nId), m_pCallback(callback)
{
}

Trigger::~Trigger()
{
    Utils::SafeRelease(m_pCallback);
}

void Trigger::tick(float fFrameTime)
{
    // Without a delay the task is done before its first tick, which would
    // then never report: fire at once instead of being dropped unfired.
    if (m_fDuration == 0.0f) {
        onProgress(0.0f, 0.0f, 0.0f);
        return;
    }
    SimpleTask::tick(fFrameTime);
}

void Trigger::cancel()
{
    m_bFired = true;
    m_fElapsed = m_fDuration;
}

void Trigger::onProgress(float fElapsed, float fDuration, float)
{
    if (fElapsed < fDuration || m_bFired)
        return;
    m_bFired = true;
    if (m_pCallback)
        m_pCallback->Invoke(0, 0, 0);
}

} // namespace Core
