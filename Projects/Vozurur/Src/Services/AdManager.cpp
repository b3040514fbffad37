#include "Vozurur/Services/voz_AdManager.h"

#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Vozurur/Services/voz_VideoReward.h"

namespace {

// The reward receiver of the current scene's main window: only the town's and
// the stage select's controllers credit videos.
Vozurur::IVideoReward* CurrentReceiver()
{
    if (!Core::__PTR_GLOBAL->pDirector)
        return nullptr;
    const Core::CScene* const scene = Core::Director::getInstance()->GetCurrentScene();
    const Core::FuiWindow* const window = scene ? scene->GetMainWindow() : nullptr;
    if (!window)
        return nullptr;
    const Utils::String& name = scene->GetName();
    if (name != "game" && name != "customs")
        return nullptr;
    return dynamic_cast<Vozurur::IVideoReward*>(window->GetDelegate());
}

} // namespace

AdManager* AdManager::getInstance()
{
    static AdManager s_Delegate;
    return &s_Delegate;
}

void AdManager::OnAdResult(const Utils::String&, const Utils::ParamMap& params)
{
    if (Utils::GetParam(params, Utils::String("Feature"), Utils::String()) != "DirectVideo")
        return;
    i32 nResult = 0;
    if (!Utils::StringUtil::ToInt32(Utils::GetParam(params, Utils::String("Result"), Utils::String()), nResult) ||
        nResult == 0)
        return;
    if (Utils::GetParam(params, Utils::String("Method"), Utils::String()) != "Earned")
        return;
    u32 nPoints = 0;
    if (!Utils::StringUtil::ToUInt32(Utils::GetParam(params, Utils::String("Points"), Utils::String()), nPoints))
        nPoints = 0; // a failed parse may have written a partial value
    if (Vozurur::IVideoReward* const receiver = CurrentReceiver())
        receiver->onVideoReward(nPoints);
}
