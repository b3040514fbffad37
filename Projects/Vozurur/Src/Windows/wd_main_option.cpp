#include "Vozurur/Windows/voz_wd_main_option.h"

#include "Engine/UI/core_FuiWindow.h"

namespace Vozurur {

Utils::String wd_main_option::backWindow() const
{
    return Utils::String(Core::FuiWindow::MAIN_WINDOW);
}

Utils::String wd_main_option::music() const
{
    return Utils::String("theme.mp3");
}

} // namespace Vozurur
