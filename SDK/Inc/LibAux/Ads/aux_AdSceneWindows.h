#pragma once
// Where a shown banner finds the windows whose marked controls it moves: the
// window manager of the current scene of the scene director that the global
// pointer table holds (Core::__PTR_GLOBAL->pDirector). The director has no
// scenes yet, so while a director is there the manager handed in here (by the
// scene code, or a test) stands for its current scene's; once scenes exist
// GetCurrentSceneWindows asks the director for them instead.
namespace Core {
class FuiManager;
}

namespace Aux {

// The current scene's window manager; null without a director or a scene.
Core::FuiManager* GetCurrentSceneWindows();
// The manager GetCurrentSceneWindows answers while a director is there
// (not owned; null: no scene).
void SetCurrentSceneWindows(Core::FuiManager* manager);

} // namespace Aux
