#pragma once
// What the three options windows (the title's, the town's and the stage's)
// are: music, sound effects, language and the pad layout; "back" pushes the
// window it came from. Each says only which window that is and what music a
// switch back on plays.
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Tier0/Utils/util_String.h"

namespace Vozurur {

class OptionWindow : public Core::FuiWindowDelegate
{
public:
    // Bindings, then the language's name and both switches shown.
    void onCreate() override;
    // Pushes the window "back" leads to.
    u64 onBack(u64, u64, u64);
    // Music off, or on with the window's music.
    u64 onMusic(u64, u64, u64);
    u64 onSound(u64, u64, u64);
    // The pad layout editor over this window.
    u64 onSetControl(u64, u64, u64);
    u64 onLanguage(u64, u64, u64);

protected:
    OptionWindow() = default;
    ~OptionWindow() override = default;

    // The window "back" pushes.
    virtual Utils::String backWindow() const = 0;
    // The music a switch back on plays, read at the click.
    virtual Utils::String music() const = 0;
};

} // namespace Vozurur
