#include "Vozurur/Windows/voz_wd_game_MainWindow.h"

#include "Engine/Director/core_Scene.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "Tier0/Platform/util_Time.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "Vozurur/Services/voz_PadState.h"
#include "Vozurur/Windows/voz_OnScreenPad.h"
#include "Vozurur/Windows/voz_PadLayout.h"
#include "Vozurur/Windows/voz_WindowBinding.h"
#include "Vozurur/Windows/voz_wd_game_daily.h"

namespace Vozurur {

namespace {

const char* const TOWN_MAP = "map/ztown.tmap";
const char* const TOWN_MUSIC = "palace.mp3";
const char* const VIDEO_NETWORK = "tapjoy";
const char* const VIDEO_FEATURE = "DirectVideo";
const char* const DAILY_KEY = "lasttime"; // the day of the last daily reward taken

} // namespace

wd_game_MainWindow::wd_game_MainWindow() : PlayDisplay("Node-41")
{
}

void wd_game_MainWindow::onCreate()
{
    BindControl(this, "map", EVENT_CLICK, &wd_game_MainWindow::onMap);
    BindControl(this, "pause", EVENT_CLICK, &wd_game_MainWindow::onPause);
    BindControl(this, "in", EVENT_CLICK, &wd_game_MainWindow::onIn);
    BindControl(this, "shop", EVENT_CLICK, &wd_game_MainWindow::onShop);
    BindControl(this, "tapjoy", EVENT_CLICK, &wd_game_MainWindow::onVideo);
    Aux::AdBannerLoader* const ads = Aux::AdBannerLoader::getInstance();
    ads->Query(Utils::String(VIDEO_NETWORK), Utils::String(VIDEO_FEATURE));
    Core::Node* const box = FindBackground(GetWindow(), "box-nd", "box");
    BindNode(box, EVENT_CLICK, this, &wd_game_MainWindow::onDailyBox);
    DisablePadButtons(GetWindow());
    AMode::getInstance()->buildLevel(GetScene(), TOWN_MAP, 0);
    ListenToHero(this);
    PadState::getInstance()->reset();

    const Utils::Settings* const settings = GameSettings();
    const Utils::Time now = Utils::Time::Now();
    const Utils::Time lastDaily(settings->GetUInt(Utils::String(DAILY_KEY), 0));
    if (wd_game_daily::isSameDay(lastDaily, now)) {
        if (box)
            box->setVisible(false);
    } else {
        PlayWindowAnimation(GetWindow(), "daily-on");
    }

    applyPadLayout();
    PlayWindowMusic(TOWN_MUSIC);
    m_Video.restartFromSavedTime();
    ads->SetVisible(true);
    ListenToInput(this);
}

void wd_game_MainWindow::onDestroy()
{
    AMode::getInstance()->unloadLevel(GetScene());
    Aux::AdBannerLoader::getInstance()->SetVisible(false);
    StopListeningToInput(this);
}

void wd_game_MainWindow::onUpdate(float fDeltaTime)
{
    m_Video.update(GetWindow(), fDeltaTime);
}

void wd_game_MainWindow::onEvent(Base::EventArgs* args)
{
    const Core::KeyEventArgs* const key = KeyPressOf(args);
    if (key && key->m_nKey == KEY_PAUSE)
        onPause(0, 0, 0);
}

u64 wd_game_MainWindow::onMap(u64, u64, u64)
{
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String("map"));
    return 0;
}

u64 wd_game_MainWindow::onPause(u64, u64, u64)
{
    AMode::getInstance()->pause();
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String("pause"));
    return 0;
}

u64 wd_game_MainWindow::onIn(u64, u64, u64)
{
    OpenScene("customs");
    return 0;
}

u64 wd_game_MainWindow::onShop(u64, u64, u64)
{
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String("shop"));
    return 0;
}

u64 wd_game_MainWindow::onVideo(u64, u64, u64)
{
    m_Video.offer();
    return 0;
}

u64 wd_game_MainWindow::onDailyBox(u64, u64, u64)
{
    PlayButtonSound();
    PlayWindowAnimation(GetWindow(), "daily-open");
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String("rewad"));
    return 0;
}

void wd_game_MainWindow::onVideoReward(u32 nPoints)
{
    m_Video.credit(nPoints);
}

void wd_game_MainWindow::onStars(u32 nStars)
{
    SetNumberLabel(GetWindow(), "Node-28", i32(nStars));
}

void wd_game_MainWindow::onShopDoor()
{
    AMode::getInstance()->pause();
    if (Core::CScene* const scene = GetScene())
        scene->ShowWindow(Utils::String("shop"));
}

void wd_game_MainWindow::onHealDoor()
{
    const HeroData* const hero = HeroData::getInstance();
    if (hero->m_nCurrentHP == hero->m_nMaxHP)
        return;
    AMode::getInstance()->pause();
    if (Core::CScene* const scene = GetScene())
        scene->ShowWindow(Utils::String("ask"));
}

bool wd_game_MainWindow::onExitDoor()
{
    OpenScene("customs");
    return true;
}

} // namespace Vozurur
