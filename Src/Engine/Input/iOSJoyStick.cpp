#include "Engine/Input/core_iOSJoyStick.h"

#include <SDL.h>

#include <algorithm>

#include "Engine/Input/core_GCControllerConnectionEventHandler.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Input/core_JoyStickMapper.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

// The input device controller keys go to; null while input is off.
iOSInput* Device()
{
    const Root* const root = __PTR_GLOBAL->pRoot;
    return root && root->pInputDevice ? root->pInputDevice->GetImpl() : nullptr;
}

// Sets the key up and tells the listeners, whatever its state was.
void ReleaseKey(iOSInput& device, u32 nKey)
{
    device.SetKeyDown(nKey, false);
    KeyEventArgs args(u16(nKey), KeyEventArgs::ACTION_RELEASED);
    device.ProcessEvent(&args);
}

// SDL's axis range as -1 to 1.
float AxisValue(i32 nValue)
{
    return std::min(1.0f, std::max(-1.0f, float(nValue) / 32767.0f));
}

// A stick's y as the platform reads it: up positive (SDL's grows downward).
float StickY(i32 nValue)
{
    return -AxisValue(nValue);
}

} // namespace

std::vector<iOSJoyStick*> iOSJoyStick::s_Controllers;

iOSJoyStick::iOSJoyStick(SDL_GameController* controller, const Utils::String& vendorName)
    : m_VendorName(vendorName), m_pController(controller)
{
}

iOSJoyStick::~iOSJoyStick()
{
    SDL_GameControllerClose(m_pController);
}

void iOSJoyStick::StartDiscovery()
{
    GCControllerConnectionEventHandler::getInstance()->observerConnection(&iOSJoyStick::OnConnected,
                                                                           &iOSJoyStick::OnDisconnected);
}

u32 iOSJoyStick::GetCount()
{
    return u32(s_Controllers.size());
}

iOSJoyStick* iOSJoyStick::Get(u32 nIndex)
{
    return nIndex < s_Controllers.size() ? s_Controllers[nIndex] : nullptr;
}

void iOSJoyStick::SendKey(u32 nCode, bool bPressed)
{
    iOSInput* const device = Device();
    if (!device)
        return;
    // The mapped key goes first, so the game acts before it sees the raw code.
    if (nCode >= JoyStickMapper::FIRST_CODE)
        device->ChangeKey(JoyStickMapper::getInstance()->GetButtonKey(nCode), bPressed);
    device->ChangeKey(nCode, bPressed);
}

void iOSJoyStick::SendAxis(u32 nAxis, float fValue)
{
    iOSInput* const device = Device();
    JoyStickMapper::AxisState positive, negative;
    if (!device || !JoyStickMapper::getInstance()->TestAxis(nAxis, fValue, positive, negative))
        return;
    device->ChangeKey(positive.nKey, positive.bPressed);
    device->ChangeKey(negative.nKey, negative.bPressed);
}

void iOSJoyStick::ReleaseAllKeys()
{
    iOSInput* const device = Device();
    if (!device)
        return;
    const JoyStickMapper* const mapper = JoyStickMapper::getInstance();
    for (u32 nCode = JoyStickMapper::FIRST_CODE; nCode <= JoyStickMapper::LAST_CODE; ++nCode) {
        if (!device->IsKeyDown(nCode))
            continue;
        ReleaseKey(*device, nCode);
        // The mapped key may be up already (another code let it go); it is released anyway.
        const u32 nKey = mapper->GetButtonKey(nCode);
        if (nKey != JoyStickMapper::NO_KEY)
            ReleaseKey(*device, nKey);
    }
    for (u32 nAxis = 0; nAxis < JoyStickMapper::AXIS_COUNT; ++nAxis) {
        u32 nPositive, nNegative;
        if (!mapper->GetAxisKeys(nAxis, nPositive, nNegative))
            continue;
        device->ChangeKey(nPositive, false);
        device->ChangeKey(nNegative, false);
    }
}

void iOSJoyStick::OnConnected(SDL_GameController* controller)
{
    if (!controller)
        return;
    // One record per controller, however often it is reported.
    for (iOSJoyStick* known : s_Controllers) {
        if (known->m_pController == controller) {
            SDL_GameControllerClose(controller);
            return;
        }
    }
    const char* const name = SDL_GameControllerName(controller);
    iOSJoyStick* const joyStick = new iOSJoyStick(controller, Utils::String(name ? name : ""));
    Utils::Log("Find controller [%s]", joyStick->m_VendorName.c_str());
    s_Controllers.push_back(joyStick);
    joyStick->InstallHandlers();
}

void iOSJoyStick::OnDisconnected(SDL_GameController* controller)
{
    const auto found = std::find_if(s_Controllers.begin(), s_Controllers.end(),
                                    [controller](const iOSJoyStick* known) { return known->m_pController == controller; });
    if (!controller || found == s_Controllers.end()) {
        Utils::LogError("disconnect:Could not find the controller");
        return;
    }
    ReleaseAllKeys();
    iOSJoyStick* const joyStick = *found;
    s_Controllers.erase(found);
    delete joyStick;
}

void iOSJoyStick::Shutdown()
{
    while (!s_Controllers.empty())
        OnDisconnected(s_Controllers.back()->m_pController);
    GCControllerConnectionEventHandler::destroyInstance();
}

void iOSJoyStick::InstallHandlers()
{
    // The basic profile has no sticks and no triggers.
    m_bExtended = SDL_GameControllerHasAxis(m_pController, SDL_CONTROLLER_AXIS_LEFTX) ||
                  SDL_GameControllerHasAxis(m_pController, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
}

iOSJoyStick* iOSJoyStick::FindByInstance(i32 nInstanceId)
{
    for (iOSJoyStick* known : s_Controllers) {
        SDL_Joystick* const joystick = SDL_GameControllerGetJoystick(known->m_pController);
        if (joystick && SDL_JoystickInstanceID(joystick) == nInstanceId)
            return known;
    }
    return nullptr;
}

bool iOSJoyStick::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        return GCControllerConnectionEventHandler::HasInstance() &&
               GCControllerConnectionEventHandler::getInstance()->HandleEvent(event);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (iOSJoyStick* const joyStick = FindByInstance(event.cbutton.which)) {
            joyStick->OnButton(event.cbutton.button, event.cbutton.state == SDL_PRESSED);
            return true;
        }
        return false;
    case SDL_CONTROLLERAXISMOTION:
        if (iOSJoyStick* const joyStick = FindByInstance(event.caxis.which)) {
            joyStick->OnAxis(event.caxis.axis, event.caxis.value);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void iOSJoyStick::OnButton(u32 nButton, bool bPressed)
{
    switch (nButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        SendKey(KEY_DPAD_UP, bPressed);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        SendKey(KEY_DPAD_DOWN, bPressed);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        SendKey(KEY_DPAD_LEFT, bPressed);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        SendKey(KEY_DPAD_RIGHT, bPressed);
        break;
    case SDL_CONTROLLER_BUTTON_A:
        SendKey(KEY_A, bPressed);
        break;
    case SDL_CONTROLLER_BUTTON_B:
        SendKey(KEY_B, bPressed);
        break;
    case SDL_CONTROLLER_BUTTON_X:
        SendKey(KEY_X, bPressed);
        break;
    case SDL_CONTROLLER_BUTTON_Y:
        SendKey(KEY_Y, bPressed);
        break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        SendKey(KEY_LEFT_SHOULDER, bPressed);
        break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        SendKey(KEY_RIGHT_SHOULDER, bPressed);
        break;
    default:
        // Menu buttons, stick clicks, paddles: no code of their own.
        break;
    }
}

void iOSJoyStick::OnAxis(u32 nAxis, i32 nValue)
{
    if (!m_bExtended)
        return;
    const float fValue = AxisValue(nValue);
    // The y axes go out negated, so pushing a stick up gives a negative value.
    switch (nAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        SendAxis(AXIS_LEFT_X, fValue);
        break;
    case SDL_CONTROLLER_AXIS_LEFTY:
        SendAxis(AXIS_LEFT_Y, -StickY(nValue));
        break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        SendAxis(AXIS_RIGHT_X, fValue);
        break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        SendAxis(AXIS_RIGHT_Y, -StickY(nValue));
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        SendKey(KEY_LEFT_TRIGGER, fValue >= TRIGGER_PRESSED);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        SendKey(KEY_RIGHT_TRIGGER, fValue >= TRIGGER_PRESSED);
        break;
    default:
        break;
    }
}

} // namespace Core
