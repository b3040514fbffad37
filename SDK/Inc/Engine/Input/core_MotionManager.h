#pragma once
// The touch view's accelerometer clock: while updates run, it takes one
// reading from its source every update interval of frame time (at most one a
// frame, so a long frame gives no burst of stale readings). Without a source
// of its own it reads the platform's sensor, opened on first start.
#include <memory>

#include "Tier0/Math/math_Vector3.h"

namespace Core {

class AccelerometerSource;
class SDLAccelerometer;

class MotionManager
{
public:
    // Seconds between readings.
    static constexpr float UPDATE_INTERVAL = 1.0f / 30.0f;

    MotionManager();
    ~MotionManager();
    MotionManager(const MotionManager&) = delete;
    MotionManager& operator=(const MotionManager&) = delete;

    // Not owned; null goes back to the platform's sensor.
    void SetSource(AccelerometerSource* source) { m_pSource = source; }
    void StartAccelerometerUpdates();
    void StopAccelerometerUpdates();
    bool IsAccelerometerActive() const { return m_bActive; }
    // Advances the clock by a frame; true with a reading when one is due.
    bool Poll(float fFrameTime, Math::Vector3& reading);

private:
    AccelerometerSource* m_pSource = nullptr;
    std::unique_ptr<SDLAccelerometer> m_pSensor; // the platform's, opened on first start without a source
    bool m_bActive = false;
    float m_fElapsed = 0.0f;
};

} // namespace Core
