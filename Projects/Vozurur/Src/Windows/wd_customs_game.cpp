#include "Vozurur/Windows/voz_wd_customs_game.h"

#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Scene/core_Camera.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Windows/voz_OnScreenPad.h"
#include "Vozurur/Windows/voz_OrthoAnim1.h"
#include "Vozurur/Windows/voz_PadLayout.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

namespace {

const i32 LAST_CHAPTER = 6;

} // namespace

void wd_customs_game::onCreate()
{
    DisablePadButtons(GetWindow());
    ListenToHero(this);
    applyPadLayout();
    ListenToInput(this);
}

void wd_customs_game::onDestroy()
{
    StopListeningToInput(this);
}

void wd_customs_game::onUpdate(float)
{
    // A window opened over the display takes the fingers' releases with it.
    if (GetScene() && GetScene()->GetTopWindow() != GetWindow())
        ReleaseCoveredPad(GetWindow());
}

void wd_customs_game::OnEvent(Base::EventArgs* args)
{
    HandlePadTouch(this, args);
}

void wd_customs_game::applyPadLayout()
{
    ApplyPadLayout(GetWindow());
}

u64 wd_customs_game::onPadDown(u64, u64, u64 nButton)
{
    PressPadButton(GetWindow(), nButton);
    return 0;
}

u64 wd_customs_game::onPadUp(u64, u64, u64 nButton)
{
    ReleasePadButton(nButton);
    return 0;
}

u64 wd_customs_game::onMapToggle(u64, u64, u64)
{
    Core::CScene* const scene = GetScene();
    Core::TiledMap* const map = scene ? scene->GetTiledMap() : nullptr;
    Core::Camera* const camera = map ? map->getCamera() : nullptr;
    if (!camera)
        return 0;
    if (!camera->getRunningAnimationsOfType(Utils::String(OrthoAnim1::TYPE_NAME)).empty())
        return 0;
    const AMode* const mode = AMode::getInstance();
    if (camera->getOrthoZoom() < OVERVIEW_THRESHOLD) {
        camera->runAnimation(new OrthoAnim1(mode->m_fPlayZoom, mode->m_fOverviewZoom, ZOOM_TIME));
        return 0;
    }
    camera->runAnimation(new OrthoAnim1(mode->m_fOverviewZoom, mode->m_fPlayZoom, ZOOM_TIME));
    Aux::AnalyticsMgr::getInstance()->LogEvent(Utils::String("map"), Utils::String("map"));
    return 0;
}

void wd_customs_game::finishBossStage()
{
    const LevelTable* const levels = LevelTable::getInstance();
    if (levels->m_nChapter == LAST_CHAPTER && levels->m_nStage == LevelTable::BOSS_STAGE) {
        Core::ISceneDirector* const director = Core::__PTR_GLOBAL->pDirector;
        if (Core::CScene* const scene = director ? director->GetCurrentScene() : nullptr)
            scene->SwitchWindow(Utils::String("end"));
        return;
    }
    Core::CScene* const scene = Core::CScene::Create();
    if (!Core::Director::getInstance()->SwitchScene(scene, Utils::String("customs"), nullptr)) {
        Utils::LogError("wd_customs_game: no scene \"customs\" to return to after the boss.");
        scene->Release();
    }
}

} // namespace Vozurur
