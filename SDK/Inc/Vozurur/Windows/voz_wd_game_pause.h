#pragma once
// The town's pause window: back to the town, the hero's stats, the options,
// or quit to the title. While it is open the town map's animations stand
// still and the ad banner is hidden.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_game_pause : public Core::FuiWindowDelegate
{
public:
    wd_game_pause() = default;

    // Binds the buttons, pauses the first map layer's animations, lowers the
    // music and hides the banner.
    void onCreate() override;

    // Play and the map's animations resumed, the town display "MainWindow"
    // shown, music back up, banner shown.
    u64 onBack(u64, u64, u64);
    // Pushes "state".
    u64 onState(u64, u64, u64);
    // Pushes "option".
    u64 onSetting(u64, u64, u64);
    // Play resumed and the title "main" asked for; the town's level goes
    // with its scene.
    u64 onQuit(u64, u64, u64);

protected:
    ~wd_game_pause() override = default;
};

} // namespace Vozurur
