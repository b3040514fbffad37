#pragma once
// A tickable task that runs for a fixed time: each tick adds the step to the
// elapsed time, capped at the duration, and reports the progress, until the
// elapsed time has reached the duration.
#include "Engine/Scene/core_TickableObject.h"

namespace Core {

class SimpleTask : public TickableObject
{
public:
    // Seconds.
    explicit SimpleTask(float fDuration) : m_fDuration(fDuration) {}

    // Nothing once done; otherwise elapsed += step (a sum at or past the
    // duration becomes exactly the duration) and onProgress.
    void tick(float fFrameTime) override;
    // The new elapsed time, the duration and the elapsed time before the tick.
    virtual void onProgress(float fElapsed, float fDuration, float fPreviousElapsed) = 0;

    float getDuration() const { return m_fDuration; }
    float getElapsed() const { return m_fElapsed; }
    bool isDone() const { return m_fElapsed >= m_fDuration; }

protected:
    float m_fDuration;        // seconds
    float m_fElapsed = 0.0f;  // seconds, summed in single precision
};

} // namespace Core
