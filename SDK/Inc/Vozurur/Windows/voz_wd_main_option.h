#pragma once
// The title's options window.
#include "Vozurur/Windows/voz_OptionWindow.h"

namespace Vozurur {

class wd_main_option : public OptionWindow
{
public:
    wd_main_option() = default;

protected:
    ~wd_main_option() override = default;

    // "MainWindow", the title.
    Utils::String backWindow() const override;
    // The title music.
    Utils::String music() const override;
};

} // namespace Vozurur
