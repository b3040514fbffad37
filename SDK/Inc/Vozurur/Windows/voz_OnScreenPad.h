#pragma once
// The on-screen pad both heads-up displays draw: four buttons of the display's
// window whose touches the display takes from the input device itself, so
// several fingers can hold several buttons and a finger sliding from one
// button onto another lets the first go and presses the second. What is held
// lives in Vozurur::PadState, which the hero reads every frame.
//
// A display wires it in a few lines: its onCreate calls DisablePadButtons and
// ApplyPadLayout (voz_PadLayout.h) and ListenToInput; its Base::EventListener::OnEvent hands
// the event to HandlePadTouch; its members onPadDown and onPadUp (event code,
// parameter, button index) call PressPadButton (with its window) and
// ReleasePadButton.
#include "Engine/UI/core_FuiResponder.h"
#include "Tier0/Utils/util_Callback.h"
#include "Vozurur/Windows/voz_PadLayout.h"

namespace Base {
struct EventArgs;
}

namespace Core {
class CScene;
class FuiWindow;
} // namespace Core

namespace Vozurur {

// The pad buttons by the index the pad's calls carry as their user value
// (the order of PAD_BUTTONS, voz_PadLayout.h, which also places them).
enum PadButtonIndex : u32
{
    PAD_LEFT = 0,   // "bt-l": held walks left
    PAD_RIGHT = 1,  // "bt-r": held walks right
    PAD_ATTACK = 2, // "bt-a": a press swings, held keeps the attack byte
    PAD_JUMP = 3,   // "bt-b": a press jumps, held keeps the jump byte
};

// What one touch event does to one button.
struct PadTouch
{
    Core::FuiResponder* m_pResponder; // the button's, which posts the call
    u32 m_nIndex;                     // a PadButton
    i32 m_nCode;                      // the touch class: 0, 1, 4 or 5
    bool m_bPress;                    // onPadDown, else onPadUp
};

// Classifies a touch against the four buttons in index order and shows each
// button it presses or lets go. Only touches while the window is its scene's
// top window count; a finger sliding on or off a button counts only while
// the input device still reports it down. Buttons without a responder take
// no touches. The count of entries written.
u32 ClassifyPadTouch(Core::FuiWindow* window, Core::CScene* scene, Base::EventArgs* args,
                     PadTouch (&touches)[PAD_BUTTON_COUNT]);

// The display's touch handling: each press or release it classified is
// posted through the button's responder for the end of the frame, so it
// runs after that frame's hero update, and is dropped when the window closes
// first. The event stays unhandled for the window manager.
template <class T> void HandlePadTouch(T* display, Base::EventArgs* args)
{
    PadTouch touches[PAD_BUTTON_COUNT];
    const u32 nCount = ClassifyPadTouch(display->GetWindow(), display->GetScene(), args, touches);
    for (u32 i = 0; i < nCount; ++i) {
        const PadTouch& touch = touches[i];
        Utils::CFuncPtrWrapper* const call =
            Utils::MakeCallback(display, touch.m_bPress ? &T::onPadDown : &T::onPadUp, touch.m_nIndex);
        touch.m_pResponder->PostCallback(touch.m_nCode, call, 0);
        call->Release(); // the queue holds its own reference
    }
}

// Sets the button's byte; the attack and jump buttons also make the running
// stage's hero swing or jump (no hero: only the byte). Other indexes do
// nothing, and so does a press whose window began closing after the press
// was posted (the pause key in the same input batch): the window opened over
// it has let the pad go already.
void PressPadButton(const Core::FuiWindow* window, u64 nIndex);
// Clears the button's byte; other indexes do nothing.
void ReleasePadButton(u64 nIndex);

// The stage display covered by another window: every held button is let go
// (left, right, attack, jump), shown normal and its byte cleared.
void ReleaseCoveredPad(Core::FuiWindow* window);

} // namespace Vozurur
