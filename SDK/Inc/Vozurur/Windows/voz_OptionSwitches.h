#pragma once
// What the three options windows share: their controls, the music and sound
// switches shown as toggles (toggled = off), and the language switch between
// English and Simplified Chinese, each saved at once.
#include "Tier0/Utils/util_String.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Core {
class CScene;
class FuiWindow;
} // namespace Core

namespace Vozurur {

namespace OptionSwitches {

constexpr u32 ENGLISH = 0;
constexpr u32 SIMPLIFIED_CHINESE = 13;

// The panel's background catcher, then "#bg" and "back", "music", "sound",
// "buton" and "language" bound to the options window's members of those roles.
template <class T> void Bind(T* self)
{
    CatchBackground(FindBackground(self->GetWindow(), "##bg-bg"));
    BindControl(self, "#bg", EVENT_CLICK, &T::onBack);
    BindControl(self, "back", EVENT_CLICK, &T::onBack);
    BindControl(self, "music", EVENT_CLICK, &T::onMusic);
    BindControl(self, "sound", EVENT_CLICK, &T::onSound);
    BindControl(self, "buton", EVENT_CLICK, &T::onSetControl);
    BindControl(self, "language", EVENT_CLICK, &T::onLanguage);
}

// The language's name on "language", the music and sound switches on their toggles.
void ShowState(Core::FuiWindow* window);
// Music off (faded out), or on with the file; saved; the toggle follows.
void ToggleMusic(Core::FuiWindow* window, const Utils::String& music);
// Effects off or on (the sound pool with them); saved; the toggle follows.
void ToggleSound(Core::FuiWindow* window);
// English and Simplified Chinese swap (other languages stay), the choice is
// saved, every tagged label of the scene is drawn again and "language" shows
// the language's name.
void SwitchLanguage(Core::FuiWindow* window, Core::CScene* scene);
// The pad layout editor "setcontrol" over the options window.
void ShowPadEditor(Core::CScene* scene);

} // namespace OptionSwitches

} // namespace Vozurur
