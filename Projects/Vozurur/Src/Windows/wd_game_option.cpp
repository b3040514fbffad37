#include "Vozurur/Windows/voz_wd_game_option.h"

#include "Engine/Director/core_Scene.h"
#include "Vozurur/Windows/voz_OptionSwitches.h"

namespace Vozurur {

void wd_game_option::onCreate()
{
    OptionSwitches::Bind(this);
    OptionSwitches::ShowState(GetWindow());
}

u64 wd_game_option::onBack(u64, u64, u64)
{
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String("pause"));
    return 0;
}

u64 wd_game_option::onMusic(u64, u64, u64)
{
    OptionSwitches::ToggleMusic(GetWindow(), Utils::String("palace.mp3"));
    return 0;
}

u64 wd_game_option::onSound(u64, u64, u64)
{
    OptionSwitches::ToggleSound(GetWindow());
    return 0;
}

u64 wd_game_option::onSetControl(u64, u64, u64)
{
    OptionSwitches::ShowPadEditor(GetScene());
    return 0;
}

u64 wd_game_option::onLanguage(u64, u64, u64)
{
    OptionSwitches::SwitchLanguage(GetWindow(), GetScene());
    return 0;
}

} // namespace Vozurur
