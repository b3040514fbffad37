#pragma once
// Shared pieces of the input and user-interface tests: a screen-scale scope,
// an input device installed as the root's, a listener that keeps copies of the
// events it hears, and callbacks that record their calls.
#include <functional>
#include <vector>

#include "Engine/Input/core_InputDelegate.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Tier0/Base/base_EventListener.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Callback.h"

namespace UIFixtures {

// Sets the screen scale for a test and puts the previous screen back.
class ScreenScaleScope
{
public:
    explicit ScreenScaleScope(float fScale)
    {
        Utils::SystemInfo* info = Utils::SystemInfo::getInstance();
        m_fScale = info->GetScreenScale();
        m_nShort = info->GetScreenShortSide();
        m_nLong = info->GetScreenLongSide();
        info->SetScreen(768, 1024, fScale);
    }
    ~ScreenScaleScope() { Utils::SystemInfo::getInstance()->SetScreen(m_nShort, m_nLong, m_fScale); }

private:
    float m_fScale;
    u32 m_nShort;
    u32 m_nLong;
};

// A fresh input device with a 320 x 480 view, installed as the root's.
class InputScope
{
public:
    InputScope()
    {
        m_Device.AttachView(320.0f, 480.0f);
        m_pPrevious = Core::Root::getInstance()->pInputDevice;
        Core::Root::getInstance()->pInputDevice = &m_Device;
    }
    ~InputScope() { Core::Root::getInstance()->pInputDevice = m_pPrevious; }

    Core::iOSInput& device() { return m_Device; }
    Core::InputDelegate& view() { return *m_Device.GetView(); }

private:
    Core::iOSInput m_Device;
    Core::EventManager* m_pPrevious;
};

struct HeardEvent
{
    u16 kind;
    u32 index;  // touch index (touch, long press)
    i32 button;
    u32 phase;  // touch or pinch phase
    Math::Vector3 position;
    Math::Vector3 previous;
    float scale;  // pinch
    u32 count;    // long press
};

class EventRecorder : public Base::EventListener
{
public:
    void OnEvent(Base::EventArgs* args) override
    {
        HeardEvent heard{args->m_nKind, 0, 0, 0, Math::Vector3::ZERO, Math::Vector3::ZERO, 0.0f, 0};
        if (const auto* touch = dynamic_cast<Core::MouseEventArgs*>(args)) {
            heard.index = touch->m_nTouchIndex;
            heard.button = touch->m_nButton;
            heard.phase = touch->m_nPhase;
            heard.position = touch->m_vPosition;
            heard.previous = touch->m_vPrevPosition;
        } else if (const auto* pinch = dynamic_cast<Core::PinchEventArgs*>(args)) {
            heard.phase = pinch->m_nPhase;
            heard.scale = pinch->m_fScale;
            heard.position = pinch->m_vPoint1;
            heard.previous = pinch->m_vPoint2;
        } else if (const auto* hold = dynamic_cast<Core::LongPressEventArgs*>(args)) {
            heard.index = hold->m_nTouchIndex;
            heard.position = hold->m_vPosition;
            heard.count = hold->m_nCount;
        }
        m_Events.push_back(heard);
    }

    std::vector<HeardEvent> m_Events;
};

struct Call
{
    u64 id;
    u64 param;
    u64 sender;
};

// Records (id, parameter, sender) of each call; an optional action runs inside the call.
class CallRecorder : public Utils::CFunctionPtr
{
public:
    explicit CallRecorder(std::vector<Call>* calls) : m_pCalls(calls) {}
    u64 invoke(u64 a, u64 b, u64) override
    {
        m_pCalls->push_back(Call{a, b, Utils::CFuncPtrWrapper::LastArgument});
        if (m_OnCall)
            m_OnCall();
        ++m_nFinished;  // the recorder must outlive its own call
        return 0;
    }

    std::vector<Call>* m_pCalls;
    std::function<void()> m_OnCall;
    int m_nFinished = 0;
};

inline Utils::CFuncPtrWrapper* MakeRecorder(std::vector<Call>* calls, CallRecorder** recorder = nullptr)
{
    CallRecorder* const r = new CallRecorder(calls);
    if (recorder)
        *recorder = r;
    return new Utils::CFuncPtrWrapper(r);
}

} // namespace UIFixtures
