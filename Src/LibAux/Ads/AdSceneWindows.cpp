#include "LibAux/Ads/aux_AdSceneWindows.h"

#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Runtime/core_Global.h"

namespace Aux {

Core::FuiManager* GetCurrentSceneWindows()
{
    // Without a director there is no scene to look at.
    if (!Core::__PTR_GLOBAL->pDirector)
        return nullptr;
    const Core::CScene* const scene = Core::Director::getInstance()->GetCurrentScene();
    return scene ? scene->GetWindowManager() : nullptr;
}

} // namespace Aux
