#include "Vozurur/Windows/voz_wd_main_MainWindow.h"

#include <cstdio>

#include "Engine/Director/core_Scene.h"
#include "Engine/Input/core_EventManager.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "LibAux/AppInfo/aux_AppInfo.h"
#include "Tier0/Math/util_Random.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Game/voz_LibVozurur.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "Vozurur/Services/voz_SoundMgr.h"
#include "Vozurur/Windows/voz_MenuServices.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

namespace {

enum TitleKey : u16
{
    KEY_SCALE_UP = 59,
    KEY_SCALE_DOWN = 60,
    KEY_UP = 200,
    KEY_LEFT = 203,
    KEY_RIGHT = 205,
    KEY_DOWN = 208
};

Core::EventManager* InputDevice()
{
    const Core::Root* const root = Core::__PTR_GLOBAL->pRoot;
    return root ? root->pInputDevice : nullptr;
}

// The entity of the background piece "bg-<n>", or null.
Core::Entity* Piece(const Core::FuiWindow* window, u32 nNumber)
{
    char name[16];
    std::snprintf(name, sizeof(name), "bg-%u", nNumber);
    const Core::Node* const control = window ? window->GetControl(Utils::String(name)) : nullptr;
    return control ? control->getAttachedObject() : nullptr;
}

float NextReplayTime()
{
    return Utils::Random::RangeFloat(wd_main_MainWindow::PIECE_REPLAY_MIN, wd_main_MainWindow::PIECE_REPLAY_MAX);
}

// Up by a step only while below 1, down only while above -1.
void StepUp(float& fOffset)
{
    if (fOffset < 1.0f)
        fOffset += wd_main_MainWindow::KEY_STEP;
}
void StepDown(float& fOffset)
{
    if (fOffset > -1.0f)
        fOffset -= wd_main_MainWindow::KEY_STEP;
}

} // namespace

void wd_main_MainWindow::onCreate()
{
    Core::FuiWindow* const window = GetWindow();
    BindControl(this, "gamestart", EVENT_CLICK, &wd_main_MainWindow::onStart);
    BindControl(this, "setting", EVENT_CLICK, &wd_main_MainWindow::onSetting);
    BindControl(this, "moregame", EVENT_CLICK, &wd_main_MainWindow::onMoreGames);
    SetNumberLabel(window, "zzmore", LibVozurur::INITIAL_TOTAL_APPS);

    for (u32 n = 1; n <= PIECE_COUNT; ++n)
        if (!Piece(window, n))
            Utils::LogError("Title: the background piece [bg-%u] has no entity; it does not play.", n);
    PlayPieces();
    m_fReplayTimer = NextReplayTime();

    if (Core::EventManager* const input = InputDevice())
        input->EnableAccelerometer(true);

    m_LayerOrigins.clear();
    const u32 nLayers = window ? window->GetLayerCount() : 0;
    if (nLayers < TILT_LAYER_COUNT)
        Utils::LogError("Title: [%u] window layers of [%u]; the missing ones do not move.", nLayers, TILT_LAYER_COUNT);
    for (u32 i = 0; i < TILT_LAYER_COUNT && i < nLayers; ++i)
        m_LayerOrigins.push_back(window->GetLayer(i)->getPosition());

    PlayWindowMusic("theme.mp3");
    m_fKeyOffsetX = m_fKeyOffsetY = m_fKeyOffsetScale = 0.0f;
}

void wd_main_MainWindow::onDestroy()
{
    if (Core::EventManager* const input = InputDevice())
        input->EnableAccelerometer(false);
}

void wd_main_MainWindow::onUpdate(float fDeltaTime)
{
    m_fReplayTimer -= fDeltaTime;
    if (m_fReplayTimer <= 0.0f) {
        PlayPieces();
        m_fReplayTimer = NextReplayTime();
    }
    const Core::EventManager* const input = InputDevice();
    const Math::Vector3 tilt = input ? input->GetAccelerationDelta() : Math::Vector3::ZERO;
    PlaceLayers(tilt.x * TILT_SHIFT, tilt.y * TILT_SHIFT);
}

void wd_main_MainWindow::onEvent(Base::EventArgs* args)
{
    const Core::KeyEventArgs* const key = KeyPressOf(args);
    if (!key)
        return;
    switch (key->m_nKey) {
    case KEY_SCALE_UP: m_fKeyOffsetScale += KEY_STEP; return;
    case KEY_SCALE_DOWN: m_fKeyOffsetScale -= KEY_STEP; return;
    case KEY_UP: StepUp(m_fKeyOffsetY); break;
    case KEY_LEFT: StepUp(m_fKeyOffsetX); break;
    case KEY_RIGHT: StepDown(m_fKeyOffsetX); break;
    case KEY_DOWN: StepDown(m_fKeyOffsetY); break;
    default: return;
    }
    PlaceLayersByKeys();
}

u64 wd_main_MainWindow::onStart(u64, u64, u64)
{
    SoundMgr::getInstance()->playSound(Utils::String("sound/bt-start.ogg"), 1.0f, 1.0f);
    const Utils::Settings* const settings = GameSettings();
    if (settings->GetBool(Utils::String("first"), false) || settings->GetBool(Utils::String("pass"), false)) {
        if (Core::CScene* const scene = GetScene())
            scene->SwitchWindow(Utils::String("start"));
        return 0;
    }
    OpenScene("game");
    return 0;
}

u64 wd_main_MainWindow::onSetting(u64, u64, u64)
{
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String("option"));
    return 0;
}

u64 wd_main_MainWindow::onMoreGames(u64, u64, u64)
{
    Aux::AppInfo::getInstance()->ShowMoreGames();
    return 0;
}

void wd_main_MainWindow::PlayPieces() const
{
    for (u32 n = 1; n <= PIECE_COUNT; ++n)
        if (Core::Entity* const piece = Piece(GetWindow(), n))
            piece->playAnimation(Utils::String("play"), false);
}

void wd_main_MainWindow::PlaceLayers(float fShiftX, float fShiftY) const
{
    const Core::FuiWindow* const window = GetWindow();
    if (!window)
        return;
    for (u32 i = 0; i < u32(m_LayerOrigins.size()) && i < window->GetLayerCount(); ++i) {
        Core::FuiWindowLayer* const layer = window->GetLayer(i);
        const Math::Vector3& origin = m_LayerOrigins[i];
        layer->setPosition(Math::Vector3(origin.x + fShiftX * float(i), origin.y + fShiftY * float(i), origin.z));
        layer->markTransformDirty();
    }
}

void wd_main_MainWindow::PlaceLayersByKeys() const
{
    PlaceLayers(m_fKeyOffsetX * KEY_SHIFT * m_fKeyOffsetScale, m_fKeyOffsetY * KEY_SHIFT * m_fKeyOffsetScale);
}

} // namespace Vozurur
