#include "LibAux/Ads/aux_AdSceneWindows.h"

namespace Aux {

namespace {

Core::FuiManager* s_pSceneWindows = nullptr; // not owned

} // namespace

Core::FuiManager* GetCurrentSceneWindows()
{
    return s_pSceneWindows;
}

void SetCurrentSceneWindows(Core::FuiManager* manager)
{
    s_pSceneWindows = manager;
}

} // namespace Aux
