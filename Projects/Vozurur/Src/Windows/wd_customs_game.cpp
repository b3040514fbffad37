#include "Vozurur/Windows/voz_wd_customs_game.h"

#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Services/voz_SoundMgr.h"
#include "Vozurur/Windows/voz_MenuServices.h"
#include "Vozurur/Windows/voz_OnScreenPad.h"
#include "Vozurur/Windows/voz_OrthoAnim1.h"
#include "Vozurur/Windows/voz_PadLayout.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

namespace {

const i32 LAST_CHAPTER = 6;

} // namespace

wd_customs_game::StageHold wd_customs_game::s_Hold;

wd_customs_game::wd_customs_game() : PlayDisplay("Node-31")
{
}

void wd_customs_game::startStageHold()
{
    s_Hold.m_fTimer = 0.0f;
    s_Hold.m_bPending = true;
}

void wd_customs_game::startStage(i32 nChapter)
{
    LevelTable* const levels = LevelTable::getInstance();
    const Utils::String mapFile = levels->chooseMapFile(nChapter, levels->m_nStage);
    AMode* const mode = AMode::getInstance();
    mode->buildLevel(GetScene(), mapFile.c_str(), u32(levels->m_nChapter));
    if (levels->m_nStage % LevelTable::STAGES_PER_CHAPTER == LevelTable::BOSS_STAGE && mode->m_pPlayer)
        mode->m_pPlayer->setLocked(true);
    startStageHold();
    ShowBanner(false);
}

void wd_customs_game::onCreate()
{
    BindControl(this, "map", EVENT_CLICK, &wd_customs_game::onMapToggle);
    BindControl(this, "pause", EVENT_CLICK, &wd_customs_game::onPause);
    BindControl(this, "sccussed1", EVENT_CLICK, &wd_customs_game::onSccussed1);
    BindControl(this, "failed1", EVENT_CLICK, &wd_customs_game::onFailed1);
    DisablePadButtons(GetWindow());
    ListenToHero(this);
    // The hero data tells the key only when it changes: a display made anew
    // after the pause window shows the key the hero still carries.
    onHasKey(HeroData::getInstance()->m_bHasKey);
    const bool bBossStage = LevelTable::getInstance()->m_nStage == LevelTable::BOSS_STAGE;
    PlayWindowAnimation(GetWindow(), bBossStage ? "stage_boss" : "stage");
    applyPadLayout();
    PlayWindowMusic(SoundMgr::getInstance()->m_strStageMusic.c_str());
    ListenToInput(this);
}

void wd_customs_game::onDestroy()
{
    // Closing for the pause window keeps the hero's pending steps (the boss
    // gem's victory among them); the pause window's "quit" clears them.
    if (!m_bLeavingForPause)
        Core::TriggerMgr::getInstance()->ClearAll();
    StopListeningToInput(this);
}

void wd_customs_game::onUpdate(float fDeltaTime)
{
    holdRelease(fDeltaTime);
    // A window opened over the display takes the fingers' releases with it.
    if (GetScene() && GetScene()->GetTopWindow() != GetWindow())
        ReleaseCoveredPad(GetWindow());
}

void wd_customs_game::holdRelease(float fDeltaTime)
{
    Player* const hero = AMode::getInstance()->m_pPlayer;
    if (!hero || !hero->isLocked())
        return;
    s_Hold.m_fTimer += fDeltaTime;
    if (s_Hold.m_fTimer >= HOLD_TIME && s_Hold.m_bPending) {
        s_Hold.m_bPending = false;
        hero->setLocked(false);
    }
}

void wd_customs_game::onEvent(Base::EventArgs* args)
{
    const Core::KeyEventArgs* const key = KeyPressOf(args);
    if (!key)
        return;
    switch (key->m_nKey) {
    case KEY_KILL_ALL:
        AMode::getInstance()->killAllMonsters();
        break;
    case KEY_PAUSE:
        onPause(0, 0, 0);
        break;
    case KEY_MAP:
        onMapToggle(0, 0, 0);
        break;
    default:
        break;
    }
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

u64 wd_customs_game::onPause(u64, u64, u64)
{
    AMode::getInstance()->pause();
    m_bLeavingForPause = true;
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String("pause"));
    return 0;
}

u64 wd_customs_game::onSccussed1(u64, u64, u64)
{
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String("sccussed"));
    return 0;
}

u64 wd_customs_game::onFailed1(u64, u64, u64)
{
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String("failed"));
    return 0;
}

void wd_customs_game::onReliveCoin(u32 nCoins)
{
    SetNumberLabel(GetWindow(), "coin_r", i32(nCoins));
}

void wd_customs_game::onHasKey(bool bHasKey)
{
    Core::FuiWindow* const window = GetWindow();
    if (Core::Node* const key = window ? window->GetControl(Utils::String("key")) : nullptr)
        key->setVisible(bHasKey);
}

bool wd_customs_game::onExitDoor()
{
    HeroData* const hero = HeroData::getInstance();
    if (!hero->m_bHasKey)
        return false;
    if (AMode::getInstance()->m_nLivingMonsters <= 0)
        ++hero->m_nStageStars;
    if (Core::CScene* const scene = CurrentScene())
        scene->ShowWindow(Utils::String("sccussed"));
    return true;
}

void wd_customs_game::finishBossStage()
{
    const LevelTable* const levels = LevelTable::getInstance();
    if (levels->m_nChapter == LAST_CHAPTER && levels->m_nStage == LevelTable::BOSS_STAGE) {
        if (Core::CScene* const scene = CurrentScene())
            scene->SwitchWindow(Utils::String("end"));
        return;
    }
    OpenScene("customs");
}

} // namespace Vozurur
