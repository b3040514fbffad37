#pragma once
// The stage's pause window: back to play, the hero's stats, the options, or
// quit to the town. Play was paused by the stage display that opened it.
#include "Vozurur/Windows/voz_PauseWindow.h"

namespace Vozurur {

class wd_customs_pause : public PauseWindow
{
public:
    wd_customs_pause() = default;

    void onDestroy() override {}

    // Music back up, play resumed, the stage display "game" shown.
    u64 onBack(u64, u64, u64) override;
    // The level unloaded and the town "game" asked for; play stays paused
    // until the town's level is built.
    u64 onQuit(u64, u64, u64) override;

protected:
    ~wd_customs_pause() override = default;

    const char* describe() const override { return "Stage pause"; }
    // Releases every pad button and lowers the music.
    void onOpened() override;
};

} // namespace Vozurur
