#include "Vozurur/Windows/voz_wd_main_option.h"

#include "Engine/Director/core_Scene.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Vozurur/Windows/voz_OptionSwitches.h"

namespace Vozurur {

void wd_main_option::onCreate()
{
    OptionSwitches::Bind(this);
    OptionSwitches::ShowState(GetWindow());
}

u64 wd_main_option::onBack(u64, u64, u64)
{
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String(Core::FuiWindow::MAIN_WINDOW));
    return 0;
}

u64 wd_main_option::onMusic(u64, u64, u64)
{
    OptionSwitches::ToggleMusic(GetWindow(), Utils::String("theme.mp3"));
    return 0;
}

u64 wd_main_option::onSound(u64, u64, u64)
{
    OptionSwitches::ToggleSound(GetWindow());
    return 0;
}

u64 wd_main_option::onSetControl(u64, u64, u64)
{
    OptionSwitches::ShowPadEditor(GetScene());
    return 0;
}

u64 wd_main_option::onLanguage(u64, u64, u64)
{
    OptionSwitches::SwitchLanguage(GetWindow(), GetScene());
    return 0;
}

} // namespace Vozurur
