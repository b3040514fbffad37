#include "Vozurur/Game/voz_WindowKeys.h"

#include "Vozurur/Windows/voz_wd_control.h"
#include "Vozurur/Windows/voz_wd_customs_MainWindow.h"
#include "Vozurur/Windows/voz_wd_customs_failed.h"
#include "Vozurur/Windows/voz_wd_customs_game.h"
#include "Vozurur/Windows/voz_wd_customs_map.h"
#include "Vozurur/Windows/voz_wd_customs_option.h"
#include "Vozurur/Windows/voz_wd_customs_pause.h"
#include "Vozurur/Windows/voz_wd_customs_sccussed.h"
#include "Vozurur/Windows/voz_wd_game_MainWindow.h"
#include "Vozurur/Windows/voz_wd_game_ask.h"
#include "Vozurur/Windows/voz_wd_game_daily.h"
#include "Vozurur/Windows/voz_wd_game_determine.h"
#include "Vozurur/Windows/voz_wd_game_end.h"
#include "Vozurur/Windows/voz_wd_game_map.h"
#include "Vozurur/Windows/voz_wd_game_option.h"
#include "Vozurur/Windows/voz_wd_game_pause.h"
#include "Vozurur/Windows/voz_wd_game_shop.h"
#include "Vozurur/Windows/voz_wd_game_state.h"
#include "Vozurur/Windows/voz_wd_game_store.h"
#include "Vozurur/Windows/voz_wd_main_MainWindow.h"
#include "Vozurur/Windows/voz_wd_main_anim.h"
#include "Vozurur/Windows/voz_wd_main_option.h"

namespace Vozurur {

namespace {

// Each window gets a controller of its own, even where keys share a class.
template <class Controller> Core::FuiWindowDelegate* MakeController()
{
    return new Controller();
}

#define WINDOW_KEY(key, controller) {key, #controller, &MakeController<controller>}

const WindowKey WINDOW_KEYS[WINDOW_KEY_COUNT] = {
    WINDOW_KEY("main~MainWindow", wd_main_MainWindow),
    WINDOW_KEY("main~option", wd_main_option),
    WINDOW_KEY("main~start", wd_main_anim),
    WINDOW_KEY("game~MainWindow", wd_game_MainWindow),
    WINDOW_KEY("game~map", wd_game_map),
    WINDOW_KEY("game~pause", wd_game_pause),
    WINDOW_KEY("game~state", wd_game_state),
    WINDOW_KEY("game~option", wd_game_option),
    WINDOW_KEY("game~store", wd_game_store),
    WINDOW_KEY("game~shop", wd_game_shop),
    WINDOW_KEY("game~sure", wd_game_determine),
    WINDOW_KEY("game~ask", wd_game_ask),
    WINDOW_KEY("game~rewad", wd_game_daily),
    WINDOW_KEY("customs~MainWindow", wd_customs_MainWindow),
    WINDOW_KEY("customs~game", wd_customs_game),
    WINDOW_KEY("customs~state", wd_game_state),
    WINDOW_KEY("customs~option", wd_customs_option),
    WINDOW_KEY("customs~failed", wd_customs_failed),
    WINDOW_KEY("customs~sccussed", wd_customs_sccussed),
    WINDOW_KEY("customs~map", wd_customs_map),
    WINDOW_KEY("customs~pause", wd_customs_pause),
    WINDOW_KEY("customs~end", wd_game_end),
    WINDOW_KEY("customs~hard", wd_customs_MainWindow),
    WINDOW_KEY("customs~shop", wd_game_shop),
    WINDOW_KEY("main~setcontrol", wd_control),
    WINDOW_KEY("game~setcontrol", wd_control),
    WINDOW_KEY("customs~setcontrol", wd_control),
};

#undef WINDOW_KEY

} // namespace

const WindowKey* GetWindowKeys()
{
    return WINDOW_KEYS;
}

void RegisterWindowKeys()
{
    for (const WindowKey& row : WINDOW_KEYS)
        Core::FuiWindow::RegisterDelegate(Utils::String(row.key), row.factory);
}

} // namespace Vozurur
