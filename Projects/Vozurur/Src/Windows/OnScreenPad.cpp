#include "Vozurur/Windows/voz_OnScreenPad.h"

#include "Engine/Director/core_Scene.h"
#include "Engine/Input/core_EventManager.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/UI/core_FuiButton.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Services/voz_PadState.h"

namespace Vozurur {

namespace {

void ShowButtonState(Core::Node* node, u32 nState)
{
    if (Core::FuiButton* const button = dynamic_cast<Core::FuiButton*>(node))
        button->ChangeState(nState);
}

// The byte a button holds; null for an index that names no button.
bool* PadByte(u64 nIndex)
{
    PadState* const pad = PadState::getInstance();
    switch (nIndex) {
    case PAD_LEFT: return &pad->m_bLeft;
    case PAD_RIGHT: return &pad->m_bRight;
    case PAD_ATTACK: return &pad->m_bAttack;
    case PAD_JUMP: return &pad->m_bJump;
    default: return nullptr;
    }
}

// A finger that slid on or off a button counts only while it is still down:
// the slide of a lifted finger was already let go with its end.
bool IsStillDown(const Core::MouseEventArgs* touch)
{
    const Core::Root* const root = Core::__PTR_GLOBAL->pRoot;
    const Core::EventManager* const input = root ? root->pInputDevice : nullptr;
    return input && input->IsTouchDown(touch->m_nTouchIndex, 0);
}

} // namespace

u32 ClassifyPadTouch(Core::FuiWindow* window, Core::CScene* scene, Base::EventArgs* args,
                     PadTouch (&touches)[PAD_BUTTON_COUNT])
{
    if (!window || !scene || !args || args->m_nKind != Base::EVENT_TOUCH || scene->GetTopWindow() != window)
        return 0;
    const Core::MouseEventArgs* const touch = static_cast<const Core::MouseEventArgs*>(args);
    u32 nCount = 0;
    for (u32 i = 0; i < PAD_BUTTON_COUNT; ++i) {
        Core::FuiControl* const button = dynamic_cast<Core::FuiControl*>(FindPadButton(window, i));
        Core::FuiResponder* const responder = button ? button->GetResponder() : nullptr;
        if (!responder)
            continue;
        const i32 nCode = responder->ClassifyTouch(touch);
        bool bPress = false;
        switch (nCode) {
        case Core::FuiResponder::TOUCH_DOWN_INSIDE: bPress = true; break;
        case Core::FuiResponder::TOUCH_UP_INSIDE: bPress = false; break;
        case Core::FuiResponder::TOUCH_MOVED_IN:
            if (!IsStillDown(touch))
                continue;
            bPress = true;
            break;
        case Core::FuiResponder::TOUCH_MOVED_OUT:
            if (!IsStillDown(touch))
                continue;
            bPress = false;
            break;
        default: continue;
        }
        ShowButtonState(button, bPress ? Core::FuiButton::STATE_PRESSED : Core::FuiButton::STATE_NORMAL);
        touches[nCount++] = PadTouch{responder, i, nCode, bPress};
    }
    return nCount;
}

void PressPadButton(const Core::FuiWindow* window, u64 nIndex)
{
    bool* const held = PadByte(nIndex);
    if (!held || (window && window->IsClosing()))
        return;
    *held = true;
    // Before a stage is built, or after it was torn down, there is no hero to act.
    Player* const hero = AMode::getInstance()->m_pPlayer;
    if (!hero)
        return;
    if (nIndex == PAD_ATTACK)
        hero->attack();
    else if (nIndex == PAD_JUMP)
        hero->jump();
}

void ReleasePadButton(u64 nIndex)
{
    if (bool* const held = PadByte(nIndex))
        *held = false;
}

void ReleaseCoveredPad(Core::FuiWindow* window)
{
    // The window on top may have cleared the bytes already (the pause window
    // does): every button is shown let go all the same.
    for (u32 i = 0; i < PAD_BUTTON_COUNT; ++i) {
        bool* const held = PadByte(i);
        ShowButtonState(FindPadButton(window, i), Core::FuiButton::STATE_NORMAL);
        if (held)
            *held = false;
    }
}

} // namespace Vozurur
