#pragma once
// The PC keyboard as the input device sees it: SDL key presses and releases
// become key-down entries and key events whose codes are the keyboard's scan
// codes (A 30, D 32, J 36, K 37, space 57, F1 59; the extended keys as their
// usual codes with the high bit set: up 200, left 203, right 205, down 208).
#include "Tier0/Utils/util_Types.h"

union SDL_Event;

namespace Core {

class iOSInput;

namespace Keyboard {

// What a key without a scan code maps to.
constexpr u32 NO_KEY = ~0u;

// The engine key of an SDL scancode, or NO_KEY.
u32 KeyOfScancode(int nScancode);

// A key press or release into the device: the key's entry changes and one
// key event goes out (a held key's repeats send nothing). Presses are dropped
// when bTakePresses is false (a text field is being edited and has the keys);
// releases of keys still down always go through, so nothing stays stuck.
// The window losing the focus releases every key held, as the releases made
// elsewhere never arrive. True when the event was keyboard input.
bool HandleEvent(iOSInput& device, const SDL_Event& event, bool bTakePresses);

// Every keyboard key held is released, each with its event.
void ReleaseAll(iOSInput& device);

} // namespace Keyboard

} // namespace Core
