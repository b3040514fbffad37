#pragma once
// The town's options window, opened from the pause window.
#include "Vozurur/Windows/voz_OptionWindow.h"

namespace Vozurur {

class wd_game_option : public OptionWindow
{
public:
    wd_game_option() = default;

protected:
    ~wd_game_option() override = default;

    // "pause".
    Utils::String backWindow() const override;
    // The town music.
    Utils::String music() const override;
};

} // namespace Vozurur
