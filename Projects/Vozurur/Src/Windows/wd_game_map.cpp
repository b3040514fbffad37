#include "Vozurur/Windows/voz_wd_game_map.h"

#include "Engine/Director/core_Scene.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

void wd_game_map::onCreate()
{
    BindControl(this, "back", EVENT_CLICK, &wd_game_map::onClose);
    BindControl(this, "#bg", EVENT_CLICK, &wd_game_map::onClose);
}

u64 wd_game_map::onClose(u64, u64, u64)
{
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String(Core::FuiWindow::MAIN_WINDOW));
    return 0;
}

} // namespace Vozurur
