#include "LibAux/Ads/aux_AdSceneWindows.h"

#include "Engine/Runtime/core_Global.h"

namespace Aux {

namespace {

Core::FuiManager* s_pSceneWindows = nullptr; // not owned

} // namespace

Core::FuiManager* GetCurrentSceneWindows()
{
    // Without a director there is no scene to look at.
    if (!Core::__PTR_GLOBAL->pDirector)
        return nullptr;
    return s_pSceneWindows;
}

void SetCurrentSceneWindows(Core::FuiManager* manager)
{
    s_pSceneWindows = manager;
}

} // namespace Aux
