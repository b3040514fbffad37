#include "Vozurur/Windows/voz_wd_game_pause.h"

#include "Engine/Director/core_Scene.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Windows/voz_MenuServices.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

namespace {

const char* const TITLE_SCENE = "main";

} // namespace

void wd_game_pause::onOpened()
{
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

u64 wd_game_pause::onQuit(u64, u64, u64)
{
    AMode::getInstance()->resume();
    OpenScene(TITLE_SCENE);
    SetMusicVolume(PLAY_MUSIC_VOLUME);
    return 0;
}

} // namespace Vozurur
