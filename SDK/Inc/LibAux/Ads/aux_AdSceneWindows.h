#pragma once
// Where a shown banner finds the windows whose marked controls it moves: the
// window manager of the scene director's current scene. The director has no
// scenes yet, so the manager is handed in here (by the scene code, or a test);
// once scenes exist this reads the current scene's manager through
// Core::__PTR_GLOBAL->pDirector instead.
namespace Core {
class FuiManager;
}

namespace Aux {

// The current scene's window manager, or null when there is no scene.
Core::FuiManager* GetCurrentSceneWindows();
// The manager GetCurrentSceneWindows answers until the director provides it
// (not owned; null: no scene).
void SetCurrentSceneWindows(Core::FuiManager* manager);

} // namespace Aux
