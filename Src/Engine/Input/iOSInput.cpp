#include "Engine/Input/core_iOSInput.h"

#include "Engine/Input/core_InputDelegate.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"

namespace Core {

iOSInput* iOSInput::getInstance()
{
    static iOSInput s_Instance;
    return &s_Instance;
}

iOSInput::iOSInput() = default;

iOSInput::~iOSInput()
{
    delete m_pView;
}

bool iOSInput::IsKeyDown(u32 nKey) const
{
    return nKey < KEY_COUNT && m_abKeyDown[nKey];
}

bool iOSInput::IsTouchDown(u32 nTouchIndex, i32 nButton) const
{
    return nButton == 0 && nTouchIndex < TOUCH_SLOT_COUNT && m_abTouchDown[nTouchIndex];
}

Math::Vector3 iOSInput::GetTouchPosition(u32 nTouchIndex) const
{
    return nTouchIndex < TOUCH_SLOT_COUNT ? m_avTouchPosition[nTouchIndex] : Math::Vector3::ZERO;
}

void iOSInput::EnableMultiTouch(bool bEnable)
{
    if (m_bMultiTouch == bEnable)
        return;
    m_bMultiTouch = bEnable;
    if (m_pView)
        m_pView->EnableMultiTouch(bEnable);
}

void iOSInput::EnablePinch(bool bEnable)
{
    if (m_bPinch == bEnable)
        return;
    m_bPinch = bEnable;
    if (m_pView)
        m_pView->DispatchPinchEvents(bEnable);
}

void iOSInput::EnableLongPress(bool bEnable)
{
    if (m_bLongPress == bEnable)
        return;
    m_bLongPress = bEnable;
    if (m_pView)
        m_pView->EnableLongPress(bEnable);
}

void iOSInput::EnableAccelerometer(bool bEnable)
{
    if (m_bAccelerometer == bEnable)
        return;
    m_bAccelerometer = bEnable;
    if (m_pView)
        m_pView->EnableAccelerometer(bEnable);
}

void iOSInput::SetAccelerometerSource(AccelerometerSource* source)
{
    m_pAccelSource = source;
    if (m_pView)
        m_pView->SetAccelerometerSource(source);
}

void iOSInput::ResetStates()
{
    if (m_pView)
        m_pView->ResetStates();
    // What the view recorded goes too: a finger or key held now reads as up.
    for (bool& bDown : m_abTouchDown)
        bDown = false;
    for (bool& bDown : m_abKeyDown)
        bDown = false;
}

void iOSInput::SetExclusiveRect(const Utils::URect<float>& rect)
{
    m_ExclusiveRects.assign(1, rect);
}

void iOSInput::SetExclusiveRects(const RectList& rects)
{
    m_ExclusiveRects = rects;
}

void iOSInput::ClearExclusiveRects()
{
    m_ExclusiveRects.clear();
}

bool iOSInput::IsInsideExclusiveRects(const Math::Vector3& point) const
{
    if (m_ExclusiveRects.empty())
        return true;
    for (const Utils::URect<float>& rect : m_ExclusiveRects) {
        if (rect.left <= point.x && point.x <= rect.right && rect.top <= point.y && point.y <= rect.bottom)
            return true;
    }
    return false;
}

u32 iOSInput::AttachView(float fWidth, float fHeight)
{
    delete m_pView;
    m_pView = new InputDelegate(this, fWidth, fHeight);
    const Root* const root = __PTR_GLOBAL->pRoot;
    if (root && root->pDefaultRenderContext)
        m_pView->ListenTo(root->pDefaultRenderContext);
    // The view starts from the device's switches, so a switch set before the
    // view existed is not lost.
    m_pView->EnableMultiTouch(m_bMultiTouch);
    m_pView->DispatchPinchEvents(m_bPinch);
    m_pView->EnableLongPress(m_bLongPress);
    m_pView->SetAccelerometerSource(m_pAccelSource);
    if (m_bAccelerometer)
        m_pView->EnableAccelerometer(true);
    for (bool& bDown : m_abKeyDown)
        bDown = false;
    return 0;
}

u32 iOSInput::DetachView()
{
    delete m_pView;
    m_pView = nullptr;
    return 0;
}

void iOSInput::Update()
{
    const Root* const root = __PTR_GLOBAL->pRoot;
    if (m_pView && root)
        m_pView->Update(root->fFrameTime);
}

void iOSInput::SetTouchDown(u32 nTouchIndex, bool bDown)
{
    if (nTouchIndex < TOUCH_SLOT_COUNT)
        m_abTouchDown[nTouchIndex] = bDown;
}

void iOSInput::SetTouchPosition(u32 nTouchIndex, const Math::Vector3& position)
{
    if (nTouchIndex < TOUCH_SLOT_COUNT)
        m_avTouchPosition[nTouchIndex] = position;
}

void iOSInput::SetKeyDown(u32 nKey, bool bDown)
{
    if (nKey < KEY_COUNT)
        m_abKeyDown[nKey] = bDown;
}

void iOSInput::ChangeKey(u32 nKey, bool bPressed)
{
    if (nKey >= KEY_COUNT || m_abKeyDown[nKey] == bPressed)
        return;
    m_abKeyDown[nKey] = bPressed;
    KeyEventArgs args(u16(nKey), bPressed ? KeyEventArgs::ACTION_PRESSED : KeyEventArgs::ACTION_RELEASED);
    ProcessEvent(&args);
}

} // namespace Core
