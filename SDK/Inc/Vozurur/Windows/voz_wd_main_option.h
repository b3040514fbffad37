#pragma once
// The title's options window: music, sound effects, language and the pad
// layout; "back" returns to the title.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_main_option : public Core::FuiWindowDelegate
{
public:
    wd_main_option() = default;

    // Bindings, then the language's name and both switches shown.
    void onCreate() override;
    // Pushes "MainWindow", the title.
    u64 onBack(u64, u64, u64);
    // Music off, or on with the title music.
    u64 onMusic(u64, u64, u64);
    u64 onSound(u64, u64, u64);
    // The pad layout editor over this window.
    u64 onSetControl(u64, u64, u64);
    u64 onLanguage(u64, u64, u64);

protected:
    ~wd_main_option() override = default;
};

} // namespace Vozurur
