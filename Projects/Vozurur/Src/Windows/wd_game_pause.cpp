#include "Vozurur/Windows/voz_wd_game_pause.h"

#include "Engine/Director/core_Scene.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Windows/voz_MenuServices.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

namespace {

const char* const TITLE_SCENE = "main";

} // namespace

void wd_game_pause::onCreate()
{
    if (!CatchBackground(FindBackground(GetWindow(), "#pause")))
        Utils::LogError("Town pause: no panel \"bg\" under \"#pause\"; taps on it reach the windows below.");
    BindControl(this, "#bg", EVENT_CLICK, &wd_game_pause::onBack);
    BindControl(this, "state", EVENT_CLICK, &wd_game_pause::onState);
    BindControl(this, "back", EVENT_CLICK, &wd_game_pause::onBack);
    BindControl(this, "setting", EVENT_CLICK, &wd_game_pause::onSetting);
    BindControl(this, "quit", EVENT_CLICK, &wd_game_pause::onQuit);
    PauseMapAnimations(GetScene(), true);
    SetMusicVolume(MENU_MUSIC_VOLUME);
    ShowBanner(false);
}

u64 wd_game_pause::onBack(u64, u64, u64)
{
    AMode::getInstance()->resume();
    PauseMapAnimations(GetScene(), false);
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String(Core::FuiWindow::MAIN_WINDOW));
    SetMusicVolume(PLAY_MUSIC_VOLUME);
    ShowBanner(true);
    return 0;
}

u64 wd_game_pause::onState(u64, u64, u64)
{
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String("state"));
    return 0;
}

u64 wd_game_pause::onSetting(u64, u64, u64)
{
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String("option"));
    return 0;
}

u64 wd_game_pause::onQuit(u64, u64, u64)
{
    AMode::getInstance()->resume();
    OpenScene(TITLE_SCENE);
    SetMusicVolume(PLAY_MUSIC_VOLUME);
    return 0;
}

} // namespace Vozurur
