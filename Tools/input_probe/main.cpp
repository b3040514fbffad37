// input_probe: drives the input layer through fixed scripts and prints what
// reaches the engine, so the touch mapping, long presses, pinches, the
// accelerometer filter, controller keys and the text entry's placement can be
// checked by hand and by the tests.
//
//   input_probe [touch] [accelerometer] [controllers] [text]
//
// With no section named every section runs, in that order. Standard output:
// a "== <section>" line, then one line per event or finding. Engine messages
// go to standard error. Exit status 0, 1 for a usage error, 2 when SDL could
// not make the virtual controller. No hardware is
// needed: touches are SDL event records, the accelerometer is scripted, the
// controller is an SDL virtual one and the keyboard's size is given.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Engine/Input/core_AccelerometerSource.h"
#include "Engine/Input/core_InputDelegate.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Input/core_JoyStickMapper.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Input/core_iOSJoyStick.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/UI/core_FuiInputBox.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_TextFieldDelegate.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"

namespace {

const char* const USAGE = "usage: input_probe [touch] [accelerometer] [controllers] [text]\n";

// The screen every script runs on: a landscape phone of 568 x 320 points at
// scale 2, drawn with a viewport of scale 2 and no offset.
const u32 SCREEN_LONG = 568;
const u32 SCREEN_SHORT = 320;
const float SCREEN_SCALE = 2.0f;
const float VIEWPORT_SCALE = 2.0f;
const float FRAME = 1.0f / 60.0f;
const int HOLD_FRAMES = 80;

std::string Point(const Math::Vector3& p)
{
    char text[64];
    std::snprintf(text, sizeof(text), "(%g, %g)", double(p.x), double(p.y));
    return text;
}

std::string Vector(const Math::Vector3& v)
{
    char text[96];
    std::snprintf(text, sizeof(text), "(%g, %g, %g)", double(v.x), double(v.y), double(v.z));
    return text;
}

// Prints every event the input device sends, with the frame when one is set.
class EventPrinter : public Base::EventListener
{
public:
    int m_nFrame = -1;
    bool m_bQuiet = false; // only collects the keys
    std::set<u32> m_KeysSeen;

    void OnEvent(Base::EventArgs* args) override
    {
        if (m_bQuiet) {
            if (const auto* key = dynamic_cast<Core::KeyEventArgs*>(args))
                m_KeysSeen.insert(key->m_nKey);
            return;
        }
        if (m_nFrame >= 0)
            std::printf("frame %d: ", m_nFrame);
        if (const auto* touch = dynamic_cast<Core::MouseEventArgs*>(args)) {
            static const char* const PHASES[] = {"began", "ended", "moved"};
            std::printf("touch %u %s at %s previous %s\n", touch->m_nTouchIndex,
                        touch->m_nPhase < 3 ? PHASES[touch->m_nPhase] : "?", Point(touch->m_vPosition).c_str(),
                        Point(touch->m_vPrevPosition).c_str());
        } else if (const auto* hold = dynamic_cast<Core::LongPressEventArgs*>(args)) {
            std::printf("long press %u repeat %u at %s\n", hold->m_nTouchIndex, hold->m_nCount,
                        Point(hold->m_vPosition).c_str());
        } else if (const auto* pinch = dynamic_cast<Core::PinchEventArgs*>(args)) {
            static const char* const PHASES[] = {"began", "changed", "ended"};
            std::printf("pinch %s scale %g at %s and %s\n", pinch->m_nPhase < 3 ? PHASES[pinch->m_nPhase] : "?",
                        double(pinch->m_fScale), Point(pinch->m_vPoint1).c_str(), Point(pinch->m_vPoint2).c_str());
        } else if (const auto* key = dynamic_cast<Core::KeyEventArgs*>(args)) {
            std::printf("key %u %s\n", key->m_nKey,
                        key->m_nAction == Core::KeyEventArgs::ACTION_PRESSED ? "down" : "up");
        } else {
            std::printf("event of kind %u\n", args->m_nKind);
        }
    }
};

SDL_Event MouseButton(u32 type, int x, int y)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// A finger of the touch screen at a view point.
SDL_Event Finger(u32 type, i64 nFinger, float x, float y)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = nFinger;
    e.tfinger.x = x / float(SCREEN_LONG);
    e.tfinger.y = y / float(SCREEN_SHORT);
    return e;
}

SDL_Event FocusLost()
{
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

void RunTouch(Core::iOSInput& device, EventPrinter& printer)
{
    Core::InputDelegate& view = *device.GetView();
    Core::Root* const root = Core::Root::getInstance();
    std::printf("== touch (screen scale %g, view height %u, viewport scale %g)\n", double(SCREEN_SCALE), SCREEN_SHORT,
                double(VIEWPORT_SCALE));

    // Held still for 80 frames with long presses on.
    float fHeld = 0.0f;
    int nReached = 0;
    for (int i = 1; i <= HOLD_FRAMES && !nReached; ++i) {
        fHeld += FRAME;
        if (fHeld >= Core::InputDelegate::LONG_PRESS_DELAY)
            nReached = i;
    }
    std::printf("held %d frames of 1/60 s; the hold reaches %g s (float32) at frame %d\n", HOLD_FRAMES,
                double(Core::InputDelegate::LONG_PRESS_DELAY), nReached);
    device.EnableLongPress(true);
    root->fFrameTime = FRAME;
    printer.m_nFrame = 0;
    view.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    for (int i = 1; i <= HOLD_FRAMES; ++i) {
        printer.m_nFrame = i;
        device.Update();
    }
    view.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 100, 50));
    printer.m_nFrame = -1;
    device.EnableLongPress(false);

    std::printf("-- a move under 8 units\n");
    view.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 200, 100));
    view.HandleEvent(MouseMotion(207, 100));
    view.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 207, 100));

    std::printf("-- a cancelled touch (the window loses the focus)\n");
    view.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 300, 200));
    view.HandleEvent(FocusLost());
    std::printf("touch 0 down %d\n", int(device.IsTouchDown(0, 0)));

    std::printf("-- a disabled dispatcher\n");
    device.SetEnabled(false);
    view.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 60));
    std::printf("touch 0 down %d at %s\n", int(device.IsTouchDown(0, 0)), Point(device.GetTouchPosition(0)).c_str());
    view.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 50, 60));
    std::printf("touch 0 down %d\n", int(device.IsTouchDown(0, 0)));
    device.SetEnabled(true);

    std::printf("-- a pinch of two fingers\n");
    device.EnableMultiTouch(true);
    device.EnablePinch(true);
    view.HandleEvent(Finger(SDL_FINGERDOWN, 1, 200.0f, 160.0f));
    view.HandleEvent(Finger(SDL_FINGERDOWN, 2, 300.0f, 160.0f));
    view.HandleEvent(Finger(SDL_FINGERMOTION, 2, 350.0f, 160.0f));
    view.HandleEvent(Finger(SDL_FINGERUP, 2, 350.0f, 160.0f));
    std::printf("gesture active %d\n", int(device.IsGestureActive()));
    view.HandleEvent(Finger(SDL_FINGERUP, 1, 200.0f, 160.0f));
    std::printf("gesture active %d\n", int(device.IsGestureActive()));
    device.EnablePinch(false);
    device.EnableMultiTouch(false);
}

void RunAccelerometer(Core::iOSInput& device)
{
    Utils::SystemInfo* const info = Utils::SystemInfo::getInstance();
    std::printf("== accelerometer (interface orientation %u, a reading every 1/30 s)\n",
                u32(info->GetInterfaceOrientation()));
    const Math::Vector3 script[] = {Math::Vector3(0.1f, 0.2f, 0.3f), Math::Vector3(1.0f, 0.0f, 0.0f)};
    Core::ScriptedAccelerometer readings;
    for (const Math::Vector3& reading : script)
        readings.Add(reading);
    device.SetAccelerometerSource(&readings);
    device.EnableAccelerometer(true);
    Core::Root::getInstance()->fFrameTime = FRAME;
    size_t nTaken = 0;
    for (int i = 1; i <= 6 && readings.GetRemaining() > 0; ++i) {
        device.Update();
        if (readings.GetRemaining() + nTaken == 2)
            continue;
        std::printf("frame %d: reading %s: acceleration %s delta %s\n", i, Vector(script[nTaken++]).c_str(),
                    Vector(device.GetAcceleration()).c_str(), Vector(device.GetAccelerationDelta()).c_str());
    }
    device.EnableAccelerometer(false);
    device.SetAccelerometerSource(nullptr);
}

// Hands SDL's queued controller events of the probe's own controller to the
// controller layer (a controller plugged into the machine is left out).
void PumpControllerEvents(SDL_JoystickID nVirtual)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            if (!SDL_JoystickIsVirtual(event.cdevice.which))
                continue;
        } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            if (event.cdevice.which != nVirtual)
                continue;
        }
        Core::iOSJoyStick::HandleEvent(event);
    }
}

void PushControllerEvent(u32 type, SDL_JoystickID nWhich, u8 nButton = 0)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = type;
    if (type == SDL_CONTROLLERBUTTONDOWN || type == SDL_CONTROLLERBUTTONUP) {
        e.cbutton.which = nWhich;
        e.cbutton.button = nButton;
        e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    } else {
        e.cdevice.which = nWhich;
    }
    SDL_PushEvent(&e);
}

bool RunControllers(EventPrinter& printer)
{
    std::printf("== controllers\n");
    // Discovery started twice: still one record per controller.
    Core::iOSJoyStick::StartDiscovery();
    Core::iOSJoyStick::StartDiscovery();
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Probe pad";
    const int nDevice = SDL_JoystickAttachVirtualEx(&desc);
    if (nDevice < 0) {
        Utils::LogError("input_probe: no virtual controller [%s]", SDL_GetError());
        return false;
    }
    const SDL_JoystickID nInstance = SDL_JoystickGetDeviceInstanceID(nDevice);
    PumpControllerEvents(nInstance);
    // The same controller reported again.
    PushControllerEvent(SDL_CONTROLLERDEVICEADDED, nDevice);
    PumpControllerEvents(nInstance);
    std::printf("discovery started twice, the controller reported twice: %u controller(s)\n",
                Core::iOSJoyStick::GetCount());
    Core::iOSJoyStick* const pad = Core::iOSJoyStick::Get(0);
    if (!pad) {
        Utils::LogError("input_probe: the virtual controller was not connected");
        SDL_JoystickDetachVirtual(nDevice);
        return false;
    }
    std::printf("controller \"%s\", %s profile\n", pad->GetVendorName().c_str(),
                pad->HasExtendedProfile() ? "extended" : "basic");
    SDL_Joystick* const joystick = SDL_GameControllerGetJoystick(pad->GetController());

    Core::JoyStickMapper* const mapper = Core::JoyStickMapper::getInstance();
    mapper->MapButton(Core::iOSJoyStick::KEY_A, 36);
    std::printf("-- 257 mapped to 36: A pressed, pressed again, released\n");
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    PumpControllerEvents(nInstance);
    PushControllerEvent(SDL_CONTROLLERBUTTONDOWN, nInstance, SDL_CONTROLLER_BUTTON_A);
    PumpControllerEvents(nInstance);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    PumpControllerEvents(nInstance);

    std::printf("-- every button and trigger pressed and released\n");
    printer.m_KeysSeen.clear();
    printer.m_bQuiet = true;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        SDL_JoystickSetVirtualButton(joystick, b, SDL_PRESSED);
        PumpControllerEvents(nInstance);
        SDL_JoystickSetVirtualButton(joystick, b, SDL_RELEASED);
        PumpControllerEvents(nInstance);
    }
    // A virtual trigger's whole joystick range is its travel.
    for (const int axis : {int(SDL_CONTROLLER_AXIS_TRIGGERLEFT), int(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)}) {
        SDL_JoystickSetVirtualAxis(joystick, axis, 32767);
        PumpControllerEvents(nInstance);
        SDL_JoystickSetVirtualAxis(joystick, axis, -32768);
        PumpControllerEvents(nInstance);
    }
    printer.m_bQuiet = false;
    std::printf("keys sent:");
    for (const u32 nKey : printer.m_KeysSeen)
        std::printf(" %u", nKey);
    std::printf("\n");

    std::printf("-- A, d-pad left and the left stick (axis 0 mapped to 39 and 37 at 0.5) held, then a disconnect\n");
    mapper->MapAxis(Core::iOSJoyStick::AXIS_LEFT_X, 39, 37, 0.5f);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    PumpControllerEvents(nInstance);
    // The platform's notice comes before SDL would let the buttons go.
    PushControllerEvent(SDL_CONTROLLERDEVICEREMOVED, nInstance);
    PumpControllerEvents(nInstance);
    std::printf("%u controller(s)\n", Core::iOSJoyStick::GetCount());
    SDL_JoystickDetachVirtual(nDevice);
    PumpControllerEvents(nInstance);

    mapper->ClearMappings();
    Core::iOSJoyStick::Shutdown();
    return true;
}

// Prints the return key's callback when the end-of-frame queue runs it.
class ReturnKeyPrinter
{
public:
    u64 OnCallback(u64 nId, u64, u64)
    {
        std::printf("callback %llu\n", static_cast<unsigned long long>(nId));
        return 0;
    }
};

void RunText(Core::iOSInput& device)
{
    const double KEYBOARD_HEIGHT = 216.0;
    std::printf("== text entry (screen %u x %u points, keyboard %g points high)\n", SCREEN_LONG, SCREEN_SHORT,
                KEYBOARD_HEIGHT);
    Core::TextFieldDelegate::Create();
    Core::TextFieldDelegate* const entry = Core::TextFieldDelegate::sharedInstance();
    (void)device;

    // 200 x 16 points, its lower edge 150 points down the 320-point screen:
    // with the 70-point margin 100 points above the bottom.
    Core::FuiInputBox* const box = new Core::FuiInputBox(Utils::String("box"), Utils::Dim<float>(200.0f, 16.0f));
    box->SetScreenRect(Core::FuiRect(100.0f, 170.0f, 300.0f, 186.0f));
    ReturnKeyPrinter returnKey;
    Core::FuiResponder::SetCallback(box, Core::FuiResponder::CB_RETURN_KEY,
                                    Utils::MakeCallback(&returnKey, &ReturnKeyPrinter::OnCallback));
    box->SetEditing(true);
    const Utils::Point<double> before = entry->GetViewCentre();
    entry->KeyboardWasShown(Utils::Dim<double>(double(SCREEN_LONG), KEYBOARD_HEIGHT));
    const Utils::Point<double> after = entry->GetViewCentre();
    std::printf("box bottom plus margin 100 points above the screen's bottom: view centre y %g -> %g, up %g points\n",
                before.y, after.y, before.y - after.y);
    const Utils::Rect<double>& field = entry->GetFieldFrame();
    std::printf("16-point-high box from y 134 to 150: field at (%g, %g) size %g x %g, centre y %g\n", field.x, field.y,
                field.width, field.height, field.y + field.height * 0.5);

    box->SetMaxChars(5);
    entry->ReplaceCharacters(0, Core::TextFieldDelegate::Utf16Length(entry->GetText()), "ab\xF0\x9F\x98\x80" "c");
    const bool bTaken = entry->ReplaceCharacters(4, 0, "d");
    std::printf("limit 5, text \"%s\" (%u units): \"d\" inserted at 4 %s, text \"%s\"\n", box->GetText().c_str(),
                Core::TextFieldDelegate::Utf16Length(box->GetText()), bTaken ? "taken" : "refused",
                entry->GetText().c_str());

    std::printf("-- the return key\n");
    entry->PressReturn();
    Core::HandlersMgr::getInstance()->Dispatch();
    std::printf("editing %d, keyboard shown %d, view centre y %g\n", int(box->IsEditing()),
                int(entry->IsKeyboardShown()), entry->GetViewCentre().y);
    Core::FuiResponder::SetCallback(box, Core::FuiResponder::CB_RETURN_KEY, nullptr);
    box->Release();
    Core::TextFieldDelegate::Destroy();
}

} // namespace

int main(int argc, char** argv)
{
    Utils::OutputDeviceManager::getInstance()->AddDevice(Utils::OutputDeviceErrorStream::getInstance());
    bool bTouch = argc == 1, bAccelerometer = argc == 1, bControllers = argc == 1, bText = argc == 1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "touch"))
            bTouch = true;
        else if (!std::strcmp(argv[i], "accelerometer"))
            bAccelerometer = true;
        else if (!std::strcmp(argv[i], "controllers"))
            bControllers = true;
        else if (!std::strcmp(argv[i], "text"))
            bText = true;
        else {
            std::fputs(USAGE, stderr);
            return 1;
        }
    }
    // No window and no hardware: SDL's events, a virtual controller.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    Utils::SystemInfo* const info = Utils::SystemInfo::getInstance();
    info->SetScreen(SCREEN_SHORT, SCREEN_LONG, SCREEN_SCALE);
    info->SetInterfaceOrientation(Utils::SystemInfo::ORIENTATION_LANDSCAPE_RIGHT);
    Core::Root* const root = Core::Root::getInstance();
    Core::iOSInput* const device = Core::iOSInput::getInstance();
    device->AttachView(float(SCREEN_LONG), float(SCREEN_SHORT));
    device->GetView()->SetViewport(VIEWPORT_SCALE, 0.0f, 0.0f);
    root->pInputDevice = device;
    EventPrinter printer;
    device->RegisterListener(&printer);

    bool bOk = true;
    if (bTouch)
        RunTouch(*device, printer);
    if (bAccelerometer)
        RunAccelerometer(*device);
    if (bControllers)
        bOk = RunControllers(printer) && bOk;
    if (bText)
        RunText(*device);

    device->UnregisterListener(&printer);
    root->pInputDevice = nullptr;
    device->DetachView();
    SDL_Quit();
    return bOk ? 0 : 2;
}
