#pragma once
// A callback that fires once, on the tick at which the frame time summed since
// it was added reaches its delay. The trigger manager owns and ticks triggers;
// they never join the tick list.
#include "Engine/Timer/core_SimpleTask.h"
#include "Tier0/Utils/util_Types.h"

namespace Utils {
class CFuncPtrWrapper;
}

namespace Core {

class Trigger : public SimpleTask
{
public:
    // Takes over the caller's reference of the callback. A delay of 0 or less
    // (or not a number) fires on the first tick.
    Trigger(Utils::CFuncPtrWrapper* callback, i32 nId, float fDelay);
    // Releases the callback, fired or not.
    ~Trigger() override;
    Trigger(const Trigger&) = delete;
    Trigger& operator=(const Trigger&) = delete;

    void tick(float fFrameTime) override;
    // Invokes the callback (three zero arguments) once, when the delay is reached.
    void onProgress(float fElapsed, float fDuration, float fPreviousElapsed) override;

    // Done without firing: the manager deletes it at its next tick.
    void cancel();

    i32 getId() const { return m_nId; }
    bool hasFired() const { return m_bFired; }

private:
    i32 m_nId;                           // -1: none
    Utils::CFuncPtrWrapper* m_pCallback; // one reference
    bool m_bFired = false;
};

} // namespace Core
