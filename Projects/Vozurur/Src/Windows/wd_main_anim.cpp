#include "Vozurur/Windows/voz_wd_main_anim.h"

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Windows/voz_MenuServices.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

void wd_main_anim::onCreate()
{
    PlayWindowMusic("");
    Core::GameObject* object = nullptr;
    Core::CutSceneSequence* const intro = FindControlSequence(GetWindow(), "ani", "play", &object);
    if (intro) {
        intro->setCompletionHandler(Utils::MakeCallback(this, &wd_main_anim::onIntroEnd));
        object->getCutScene()->playAnimation(intro->getName(), false);
        SetFirstEventHandler(intro, Utils::MakeCallback(this, &wd_main_anim::onIntroMusic));
    } else {
        // Nothing to watch would leave the player on this window for good.
        onIntroEnd(0, 0, 0);
    }
    Utils::Settings* const settings = GameSettings();
    settings->SetBool(Utils::String("pass"), false);
    settings->Save();
}

u64 wd_main_anim::onIntroMusic(u64, u64, u64)
{
    PlayWindowMusic("catch.mp3");
    return 0;
}

u64 wd_main_anim::onIntroEnd(u64, u64, u64)
{
    if (!GameSettings()->GetBool(Utils::String("first"), false)) {
        OpenScene("game");
        return 0;
    }
    LevelTable* const levels = LevelTable::getInstance();
    levels->m_nChapter = 0;
    levels->m_nStage = 0;
    OpenScene("customs");
    return 0;
}

} // namespace Vozurur
