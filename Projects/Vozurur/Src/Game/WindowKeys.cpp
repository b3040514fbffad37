#include "Vozurur/Game/voz_WindowKeys.h"

#include "Vozurur/Game/voz_WindowStub.h"

namespace Vozurur {

namespace {

// Controller classes, one constant each so keys that share a class share its name.
const char WD_MAIN_MAINWINDOW[] = "wd_main_MainWindow";
const char WD_MAIN_OPTION[] = "wd_main_option";
const char WD_MAIN_ANIM[] = "wd_main_anim";
const char WD_GAME_MAINWINDOW[] = "wd_game_MainWindow";
const char WD_GAME_MAP[] = "wd_game_map";
const char WD_GAME_PAUSE[] = "wd_game_pause";
const char WD_GAME_STATE[] = "wd_game_state";
const char WD_GAME_OPTION[] = "wd_game_option";
const char WD_GAME_STORE[] = "wd_game_store";
const char WD_GAME_SHOP[] = "wd_game_shop";
const char WD_GAME_DETERMINE[] = "wd_game_determine";
const char WD_GAME_ASK[] = "wd_game_ask";
const char WD_GAME_DAILY[] = "wd_game_daily";
const char WD_CUSTOMS_MAINWINDOW[] = "wd_customs_MainWindow";
const char WD_CUSTOMS_GAME[] = "wd_customs_game";
const char WD_CUSTOMS_OPTION[] = "wd_customs_option";
const char WD_CUSTOMS_FAILED[] = "wd_customs_failed";
const char WD_CUSTOMS_SCCUSSED[] = "wd_customs_sccussed";
const char WD_CUSTOMS_MAP[] = "wd_customs_map";
const char WD_CUSTOMS_PAUSE[] = "wd_customs_pause";
const char WD_GAME_END[] = "wd_game_end";
const char WD_CONTROL[] = "wd_control";

// Until a window's own controller lands, its factory makes a stub of the class.
template <const char* CLASS> Core::FuiWindowDelegate* MakeStub()
{
    return new WindowStub(CLASS);
}

#define WINDOW_KEY(key, controller) {key, controller, &MakeStub<controller>}

const WindowKey WINDOW_KEYS[WINDOW_KEY_COUNT] = {
    WINDOW_KEY("main~MainWindow", WD_MAIN_MAINWINDOW),
    WINDOW_KEY("main~option", WD_MAIN_OPTION),
    WINDOW_KEY("main~start", WD_MAIN_ANIM),
    WINDOW_KEY("game~MainWindow", WD_GAME_MAINWINDOW),
    WINDOW_KEY("game~map", WD_GAME_MAP),
    WINDOW_KEY("game~pause", WD_GAME_PAUSE),
    WINDOW_KEY("game~state", WD_GAME_STATE),
    WINDOW_KEY("game~option", WD_GAME_OPTION),
    WINDOW_KEY("game~store", WD_GAME_STORE),
    WINDOW_KEY("game~shop", WD_GAME_SHOP),
    WINDOW_KEY("game~sure", WD_GAME_DETERMINE),
    WINDOW_KEY("game~ask", WD_GAME_ASK),
    WINDOW_KEY("game~rewad", WD_GAME_DAILY),
    WINDOW_KEY("customs~MainWindow", WD_CUSTOMS_MAINWINDOW),
    WINDOW_KEY("customs~game", WD_CUSTOMS_GAME),
    WINDOW_KEY("customs~state", WD_GAME_STATE),
    WINDOW_KEY("customs~option", WD_CUSTOMS_OPTION),
    WINDOW_KEY("customs~failed", WD_CUSTOMS_FAILED),
    WINDOW_KEY("customs~sccussed", WD_CUSTOMS_SCCUSSED),
    WINDOW_KEY("customs~map", WD_CUSTOMS_MAP),
    WINDOW_KEY("customs~pause", WD_CUSTOMS_PAUSE),
    WINDOW_KEY("customs~end", WD_GAME_END),
    WINDOW_KEY("customs~hard", WD_CUSTOMS_MAINWINDOW),
    WINDOW_KEY("customs~shop", WD_GAME_SHOP),
    WINDOW_KEY("main~setcontrol", WD_CONTROL),
    WINDOW_KEY("game~setcontrol", WD_CONTROL),
    WINDOW_KEY("customs~setcontrol", WD_CONTROL),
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
