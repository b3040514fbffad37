#pragma once
// The game's window keys ("<scene>~<window>") in registration order, each with
// the controller class its factory makes. Three keys share the stage-select
// controller, two the stats, two the shop list and three the pad-layout editor.
#include "Engine/UI/core_FuiWindow.h"

namespace Vozurur {

struct WindowKey
{
    const char* key;                          // scene name, "~", window name as the project file spells it
    const char* controller;                   // the controller class the window gets
    Core::FuiWindow::DelegateFactory factory; // makes a new controller with one reference
};

static constexpr u32 WINDOW_KEY_COUNT = 27;

// The table, WINDOW_KEY_COUNT rows in registration order.
const WindowKey* GetWindowKeys();
// Files every key's factory with the window registry, in table order.
void RegisterWindowKeys();

} // namespace Vozurur
