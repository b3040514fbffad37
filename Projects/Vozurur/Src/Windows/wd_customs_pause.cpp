#include "Vozurur/Windows/voz_wd_customs_pause.h"

#include "Engine/Director/core_Scene.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Services/voz_PadState.h"
#include "Vozurur/Windows/voz_MenuServices.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

namespace {

const char* const STAGE_DISPLAY = "game";
const char* const TOWN_SCENE = "game";

} // namespace

void wd_customs_pause::onOpened()
{
    // A pad button held when the pause button was pressed would walk on after "back".
    PadState::getInstance()->reset();
    SetMusicVolume(MENU_MUSIC_VOLUME);
}

u64 wd_customs_pause::onBack(u64, u64, u64)
{
    SetMusicVolume(PLAY_MUSIC_VOLUME);
    AMode::getInstance()->resume();
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String(STAGE_DISPLAY));
    return 0;
}

u64 wd_customs_pause::onQuit(u64, u64, u64)
{
    AMode::getInstance()->unloadLevel(GetScene());
    // A stage step still waiting (the hero's victory, a boss's gem) must not
    // run in the town.
    Core::TriggerMgr::getInstance()->ClearAll();
    OpenScene(TOWN_SCENE);
    SetMusicVolume(PLAY_MUSIC_VOLUME);
    return 0;
}

} // namespace Vozurur
