#include "Vozurur/Windows/voz_OptionWindow.h"

#include "Engine/Director/core_Scene.h"
#include "Vozurur/Windows/voz_OptionSwitches.h"

namespace Vozurur {

void OptionWindow::onCreate()
{
    OptionSwitches::Bind(this);
    OptionSwitches::ShowState(GetWindow());
}

u64 OptionWindow::onBack(u64, u64, u64)
{
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(backWindow());
    return 0;
}

u64 OptionWindow::onMusic(u64, u64, u64)
{
    OptionSwitches::ToggleMusic(GetWindow(), music());
    return 0;
}

u64 OptionWindow::onSound(u64, u64, u64)
{
    OptionSwitches::ToggleSound(GetWindow());
    return 0;
}

u64 OptionWindow::onSetControl(u64, u64, u64)
{
    OptionSwitches::ShowPadEditor(GetScene());
    return 0;
}

u64 OptionWindow::onLanguage(u64, u64, u64)
{
    OptionSwitches::SwitchLanguage(GetWindow(), GetScene());
    return 0;
}

} // namespace Vozurur
