#pragma once
// The stage's options window, opened from the pause window.
#include "Vozurur/Windows/voz_OptionWindow.h"

namespace Vozurur {

class wd_customs_option : public OptionWindow
{
public:
    wd_customs_option() = default;

protected:
    ~wd_customs_option() override = default;

    // "pause".
    Utils::String backWindow() const override;
    // The music of the stage being played.
    Utils::String music() const override;
};

} // namespace Vozurur
