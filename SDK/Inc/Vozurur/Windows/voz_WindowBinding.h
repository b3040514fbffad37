#pragma once
// What every game window does the same way: member functions bound to its
// controls, the sender of the call being run, numbers on labels and bars, the
// button sound and window music, the hero-data and input registrations.
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Tier0/Utils/util_Callback.h"
#include "Vozurur/Game/voz_HeroData.h"

namespace Base {
class EventListener;
struct EventArgs;
} // namespace Base

namespace Core {
struct KeyEventArgs;
class CScene;
class Node;
class TextLabel;
}

namespace Vozurur {

// Control event ids the windows bind.
enum WindowEventId : i32
{
    EVENT_CLICK = 1,       // the touch ended inside the control that took it; end of frame
    EVENT_DRAG = 2,        // every move of the touch that went down on the control; at once
    EVENT_PAGE_CHANGE = 10 // a page view turned its page; end of frame
};

// Binds a member of the window's delegate to a named control of its window;
// a control the window lacks binds nothing (the wrapper is released). The
// user value tells apart controls sharing one member.
template <class T>
void BindControl(T* self, const char* control, i32 nEventId, u64 (T::*method)(u64, u64, u64), u64 nUserValue = 0)
{
    Core::FuiWindow* const window = self->GetWindow();
    Utils::CFuncPtrWrapper* const wrapper = Utils::MakeCallback(self, method, nUserValue);
    if (!window) {
        wrapper->Release();
        return;
    }
    window->SetControlCallback(Utils::String(control), nEventId, wrapper);
}

// The same for a node found otherwise (a child of a control, a node of a game
// object); a null node binds nothing.
template <class T>
void BindNode(Core::Node* node, i32 nEventId, T* self, u64 (T::*method)(u64, u64, u64), u64 nUserValue = 0)
{
    Utils::CFuncPtrWrapper* const wrapper = Utils::MakeCallback(self, method, nUserValue);
    if (!node) {
        wrapper->Release();
        return;
    }
    Core::FuiResponder::SetCallback(node, nEventId, wrapper);
}

// The node whose event made the call being run (a tapped chapter, a tab).
Core::Node* CallSender();

// The control's child of that name (for a view, under its content), or null.
Core::Node* ChildOf(Core::Node* control, const char* name);
// The child "bg" of a named panel (under a view: in its content), or null.
Core::Node* FindBackground(Core::FuiWindow* window, const char* panel, const char* child = "bg");

// A click that does nothing, so a tap on a window's background stays in that window.
class BackgroundCatcher
{
public:
    u64 onBackgroundTouched(u64, u64, u64) { return 0; }
};

// Binds the catcher to a node over other windows; false when there is no node.
bool CatchBackground(Core::Node* background);

// The text label a control shows: a button's label, else the label the node
// carries; null for none.
Core::TextLabel* LabelOf(Core::Node* control);
// A named text label shows the number ("%d"); false when there is none.
bool SetNumberLabel(Core::FuiWindow* window, const char* control, i32 nValue);
// The same for a control found otherwise; false for null or no label.
bool SetNumberLabel(Core::Node* control, i32 nValue);
// A named bar shows value / maximum as a percentage; a maximum of 0 shows 0.
bool SetBarValue(Core::FuiWindow* window, const char* control, i32 nValue, i32 nMaximum);
// The bar "Lev_progress" under the named control shows the experience towards
// the next level in percent (0 while nothing is needed).
bool SetExpBar(Core::FuiWindow* window, const char* control, u32 nExp, u32 nExpToNext);

// The window's animation (a sequence of its cutscene) of that name, once; an
// unknown name plays nothing.
void PlayWindowAnimation(Core::FuiWindow* window, const char* name);

// The director's current scene, or null.
Core::CScene* CurrentScene();
// A new scene of that name replaces the current one at the end of the frame;
// false, logged, when the project has no such scene.
bool OpenScene(const char* name);

// "sound/bt.ogg" once at full volume and pitch; nothing without an audio device.
void PlayButtonSound();
// Cross-fades the music to the file, only while music is on and there is an
// audio device.
void PlayWindowMusic(const char* fileName);

// Hero-data and input registration of the delegates that listen.
void ListenToHero(HeroData::Listener* listener);
void ListenToInput(Base::EventListener* listener);
void StopListeningToInput(Base::EventListener* listener);
// The key event when the input event is a key press, else null (a release,
// another kind, none).
const Core::KeyEventArgs* KeyPressOf(const Base::EventArgs* args);

} // namespace Vozurur
