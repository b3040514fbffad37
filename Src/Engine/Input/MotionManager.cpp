#include "Engine/Input/core_MotionManager.h"

#include "Engine/Input/core_AccelerometerSource.h"

namespace Core {

MotionManager::MotionManager() = default;

MotionManager::~MotionManager() = default;

void MotionManager::StartAccelerometerUpdates()
{
    if (!m_pSource && !m_pSensor)
        m_pSensor.reset(new SDLAccelerometer());
    m_bActive = true;
    m_fElapsed = 0.0f;
}

void MotionManager::StopAccelerometerUpdates()
{
    m_bActive = false;
}

bool MotionManager::Poll(float fFrameTime, Math::Vector3& reading)
{
    if (!m_bActive)
        return false;
    m_fElapsed += fFrameTime;
    if (m_fElapsed < UPDATE_INTERVAL)
        return false;
    m_fElapsed -= UPDATE_INTERVAL;
    if (m_fElapsed >= UPDATE_INTERVAL)
        m_fElapsed = 0.0f;
    AccelerometerSource* const source = m_pSource ? m_pSource : m_pSensor.get();
    return source && source->Read(reading);
}

} // namespace Core
