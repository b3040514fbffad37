#pragma once
// The town's pause window: back to the town, the hero's stats, the options,
// or quit to the title. While it is open the town map's animations stand
// still and the ad banner is hidden.
#include "Vozurur/Windows/voz_PauseWindow.h"

namespace Vozurur {

class wd_game_pause : public PauseWindow
{
public:
    wd_game_pause() = default;

    // Play and the map's animations resumed, the town display "MainWindow"
    // shown, music back up, banner shown.
    u64 onBack(u64, u64, u64) override;
    // Play resumed and the title "main" asked for; the town's level goes
    // with its scene.
    u64 onQuit(u64, u64, u64) override;

protected:
    ~wd_game_pause() override = default;

    const char* describe() const override { return "Town pause"; }
    // Pauses the first map layer's animations, lowers the music and hides the banner.
    void onOpened() override;
};

} // namespace Vozurur
