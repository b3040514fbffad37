#pragma once
// The stage failed: over the stage display while the hero lies dead, with the
// relive coins and a countdown from 10 (one step every 60 frames) back to the
// town. "GoOn" spends a coin and revives the hero where it fell. However the
// window goes, the hero leaves it with full health and the music at full volume.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_customs_failed : public Core::FuiWindowDelegate
{
public:
    static constexpr i32 COUNTDOWN_START = 10;
    static constexpr i32 FRAMES_PER_STEP = 60;
    static constexpr float FAILED_MUSIC_VOLUME = 0.5f;

    wd_customs_failed() = default;

    void onCreate() override;
    void onDestroy() override;
    void onUpdate(float fDeltaTime) override;

    u64 onGoOn(u64, u64, u64);
    u64 onQuit(u64, u64, u64);

    i32 getCountdown() const { return m_nCountdown; }

protected:
    ~wd_customs_failed() override = default;

private:
    i32 m_nCountdown = COUNTDOWN_START; // the value shown next
    i32 m_nFrames = 0;                  // frames since the last step
};

} // namespace Vozurur
