#pragma once
// What the town's and the stage's pause windows share: the panel "#pause"
// whose background keeps taps in the window, "#bg" and "back" back to play,
// "state" to the hero's stats, "setting" to the options and "quit". Each says
// what opening, going back and quitting do where it stands.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class PauseWindow : public Core::FuiWindowDelegate
{
public:
    // The background catcher (a panel without "bg" logged) and the buttons
    // bound, then the window's own opening.
    void onCreate() override;

    virtual u64 onBack(u64, u64, u64) = 0;
    // Pushes "state".
    u64 onState(u64, u64, u64);
    // Pushes "option".
    u64 onSetting(u64, u64, u64);
    virtual u64 onQuit(u64, u64, u64) = 0;

protected:
    PauseWindow() = default;
    ~PauseWindow() override = default;

    // The window's name in a message ("Stage pause").
    virtual const char* describe() const = 0;
    // What opening does besides the bindings.
    virtual void onOpened() = 0;
};

} // namespace Vozurur
