#pragma once
// The stage's pause window: back to play, the hero's stats, the options, or
// quit to the town. Play was paused by the stage display that opened it.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_customs_pause : public Core::FuiWindowDelegate
{
public:
    wd_customs_pause() = default;

    // Binds the buttons, releases every pad button and lowers the music.
    void onCreate() override;
    void onDestroy() override {}

    // Music back up, play resumed, the stage display "game" shown.
    u64 onBack(u64, u64, u64);
    // Pushes "state".
    u64 onState(u64, u64, u64);
    // Pushes "option".
    u64 onSetting(u64, u64, u64);
    // The level unloaded and the town "game" asked for; play stays paused
    // until the town's level is built.
    u64 onQuit(u64, u64, u64);

protected:
    ~wd_customs_pause() override = default;
};

} // namespace Vozurur
