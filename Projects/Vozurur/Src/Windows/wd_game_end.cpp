#include "Vozurur/Windows/voz_wd_game_end.h"

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "Vozurur/Windows/voz_MenuServices.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

void wd_game_end::onCreate()
{
    Core::GameObject* object = nullptr;
    Core::CutSceneSequence* const ending = FindControlSequence(GetWindow(), "ani", "play", &object);
    if (ending) {
        object->getCutScene()->playAnimation(ending->getName(), false);
        SetFirstEventHandler(ending, Utils::MakeCallback(this, &wd_game_end::onEndMusic));
    }
    Core::Node* const background = object ? object->findNode(Utils::String("##bg")) : nullptr;
    if (background)
        BindNode(background, EVENT_CLICK, this, &wd_game_end::onEndTap);
    else
        Utils::LogError("Ending: no background \"##bg\" in \"ani\"; it cannot be left by a tap.");
}

u64 wd_game_end::onEndMusic(u64, u64, u64)
{
    PlayWindowMusic("end.mp3");
    return 0;
}

u64 wd_game_end::onEndTap(u64, u64, u64)
{
    Utils::Settings* const settings = GameSettings();
    settings->SetBool(Utils::String("pass"), true);
    settings->Save();
    OpenScene("main");
    return 0;
}

} // namespace Vozurur
