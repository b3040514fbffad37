#pragma once
// Where the player put the four on-screen pad buttons: one pair of whole-unit
// settings keys per button holding its local position. An x of 0 (or no key)
// means no saved position: the button stays where its window file has it.
// One layout serves both heads-up displays and the layout editor.
#include "Tier0/Utils/util_Types.h"

namespace Core {
class FuiWindow;
class Node;
} // namespace Core

namespace Vozurur {

struct PadButton
{
    const char* m_Control; // the button's control name
    const char* m_XKey;    // settings key of its local x
    const char* m_YKey;    // settings key of its local y
};

// "bt-l", "bt-r", "bt-a", "bt-b": the pad's button indices 0 to 3.
constexpr u32 PAD_BUTTON_COUNT = 4;
extern const PadButton PAD_BUTTONS[PAD_BUTTON_COUNT];

// The window's button of that index, or null.
Core::Node* FindPadButton(Core::FuiWindow* window, u32 nIndex);
// The buttons stop taking touches through the window manager: the display
// that owns them reads the touches itself, through each button's responder.
// Buttons without one can take no touch: one line of the log names them.
void DisablePadButtons(Core::FuiWindow* window);
// Moves each button with a saved x to (x, y, 0); the y key is read only then.
void ApplyPadLayout(Core::FuiWindow* window);
// Stores each button's local x and y, truncated toward zero, under its keys
// (a button the window lacks stores nothing), then saves the settings file.
void SavePadLayout(Core::FuiWindow* window);

} // namespace Vozurur
