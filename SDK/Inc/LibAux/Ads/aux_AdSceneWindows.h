#pragma once
// Where a shown banner finds the windows whose marked controls it moves: the
// window manager of the current scene of the scene director that the global
// pointer table holds (Core::__PTR_GLOBAL->pDirector).
namespace Core {
class FuiManager;
}

namespace Aux {

// The current scene's window manager (the incoming scene's while a switch
// runs); null without a director or a scene.
Core::FuiManager* GetCurrentSceneWindows();

} // namespace Aux
