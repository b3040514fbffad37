#include "Vozurur/Windows/voz_PauseWindow.h"

#include "Engine/Director/core_Scene.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

void PauseWindow::onCreate()
{
    if (!CatchBackground(FindBackground(GetWindow(), "#pause")))
        Utils::LogError("%s: no panel \"bg\" under \"#pause\"; taps on it reach the windows below.", describe());
    BindControl(this, "#bg", EVENT_CLICK, &PauseWindow::onBack);
    BindControl(this, "state", EVENT_CLICK, &PauseWindow::onState);
    BindControl(this, "back", EVENT_CLICK, &PauseWindow::onBack);
    BindControl(this, "setting", EVENT_CLICK, &PauseWindow::onSetting);
    BindControl(this, "quit", EVENT_CLICK, &PauseWindow::onQuit);
    onOpened();
}

u64 PauseWindow::onState(u64, u64, u64)
{
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String("state"));
    return 0;
}

u64 PauseWindow::onSetting(u64, u64, u64)
{
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String("option"));
    return 0;
}

} // namespace Vozurur
