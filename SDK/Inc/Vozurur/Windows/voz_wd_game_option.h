#pragma once
// The town's options window, opened from the pause window: music, sound
// effects, language and the pad layout; "back" returns to the pause window.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_game_option : public Core::FuiWindowDelegate
{
public:
    wd_game_option() = default;

    // Bindings, then the language's name and both switches shown.
    void onCreate() override;
    // Pushes "pause".
    u64 onBack(u64, u64, u64);
    // Music off, or on with the town music.
    u64 onMusic(u64, u64, u64);
    u64 onSound(u64, u64, u64);
    // The pad layout editor over this window.
    u64 onSetControl(u64, u64, u64);
    u64 onLanguage(u64, u64, u64);

protected:
    ~wd_game_option() override = default;
};

} // namespace Vozurur
