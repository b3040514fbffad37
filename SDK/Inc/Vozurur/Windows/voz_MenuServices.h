#pragma once
// What the menu windows (pause, options, stats, title, intro, ending) ask of
// the engine around them: the music volume while a menu is open, scene
// switches, the town map's animations, the ad banner, and the cut-scene of a
// window's object control.
#include "Tier0/Utils/util_String.h"

namespace Utils {
class CFuncPtrWrapper;
}

namespace Core {
class CScene;
class CutSceneSequence;
class FuiWindow;
class GameObject;
} // namespace Core

namespace Vozurur {

// Music volume while a menu covers play, and when it is gone.
constexpr float MENU_MUSIC_VOLUME = 0.7f;
constexpr float PLAY_MUSIC_VOLUME = 1.0f;

// The music player's volume; nothing without an audio device.
void SetMusicVolume(float fVolume);


// Pauses (or resumes) every animatable object or component under the root of
// the first layer of the scene's map, that root included; nothing without a
// map or a layer.
void PauseMapAnimations(Core::CScene* scene, bool bPause);

// Shows or hides the ad banner.
void ShowBanner(bool bShow);

// The sequence of the cut-scene of the window's object control, or null
// (logged with the window's name): no such control, no game object, no
// cut-scene or no such sequence.
Core::CutSceneSequence* FindControlSequence(Core::FuiWindow* window, const char* control, const char* sequence,
                                            Core::GameObject** object = nullptr);

// Gives the first command of the sequence's event track the handler (taking
// over the caller's reference); false (logged, the handler released) when
// the sequence has no event command.
bool SetFirstEventHandler(Core::CutSceneSequence* sequence, Utils::CFuncPtrWrapper* handler);

} // namespace Vozurur
