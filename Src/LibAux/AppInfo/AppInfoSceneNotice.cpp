// The last step of a loaded answer: the current scene's visible windows and
// then the scene itself are told.
#include "LibAux/AppInfo/aux_AppInfo.h"

#include "Engine/Director/core_Scene.h"
#include "Engine/Render/core_ISceneDirector.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Aux {

void AppInfo::NotifyCurrentScene()
{
    // During a switch this is the scene coming in.
    const Core::ISceneDirector* const director = Core::__PTR_GLOBAL->pDirector;
    Core::CScene* const scene = director ? director->GetCurrentScene() : nullptr;
    if (!scene)
        return;
    if (const Core::FuiManager* const windows = scene->GetWindowManager()) {
        // Bottom to top by index, the list read again after every hook: a
        // window a hook shows on top is told as well.
        for (size_t i = 0; i < windows->GetVisibleWindows().size(); ++i) {
            if (Core::FuiWindowDelegate* const controller = windows->GetVisibleWindows()[i]->GetDelegate())
                controller->onAppInfoUpdated();
        }
    }
    scene->OnAppInfoUpdated();
}

} // namespace Aux
