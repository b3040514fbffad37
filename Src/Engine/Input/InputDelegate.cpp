#include "Engine/Input/core_InputDelegate.h"

#include <cmath>

#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Input/core_MotionManager.h"
#include "Engine/Input/core_iOSInput.h"
#include "RenderDevice/rd_RenderContext.h"
#include "Tier0/Platform/util_SystemInfo.h"

namespace Core {

namespace {

float Distance(const Math::Vector3& a, const Math::Vector3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A reading's (x, y) turned to the interface: as the status bar stands.
bool TurnToInterface(u32 nOrientation, float a, float b, float& x, float& y)
{
    switch (nOrientation) {
    case Utils::SystemInfo::ORIENTATION_PORTRAIT:
        x = a, y = b;
        return true;
    case Utils::SystemInfo::ORIENTATION_PORTRAIT_UPSIDE_DOWN:
        x = -b, y = -a;
        return true;
    case Utils::SystemInfo::ORIENTATION_LANDSCAPE_RIGHT:
        x = -b, y = a;
        return true;
    case Utils::SystemInfo::ORIENTATION_LANDSCAPE_LEFT:
        x = b, y = -a;
        return true;
    default:
        return false;
    }
}

} // namespace

InputDelegate::InputDelegate(iOSInput* device, float fWidth, float fHeight) : m_pDevice(device), m_fViewWidth(fWidth)
{
    m_Mapping.fViewHeight = fHeight;
}

InputDelegate::~InputDelegate() = default;

void InputDelegate::SetViewSize(float fWidth, float fHeight)
{
    m_fViewWidth = fWidth;
    m_Mapping.fViewHeight = fHeight;
}

void InputDelegate::SetViewport(float fScale, float fOffsetX, float fOffsetY)
{
    m_Mapping.SetViewport(fScale, fOffsetX, fOffsetY);
}

void InputDelegate::ListenTo(Rd::RenderContext* context)
{
    if (m_pContext)
        m_pContext->UnregisterListener(this);
    m_pContext = context;
    if (!context)
        return;
    context->RegisterListener(this);
    // A context that cannot take listeners yet is not followed.
    if (!IsRegisteredWith(context)) {
        m_pContext = nullptr;
        return;
    }
    // The view was laid over the drawing view with its size; the viewport may be fitted already.
    const Utils::Point<float> origin = context->GetViewportOrigin();
    m_Mapping.SetViewport(context->GetViewportScale(), origin.x, origin.y);
}

void InputDelegate::OnEvent(Base::EventArgs* args)
{
    if (args->m_nKind != Base::EVENT_RESIZE || !m_pContext)
        return;
    m_fViewWidth = float(m_pContext->GetSurfaceSize().width);
    m_Mapping.TakeFrom(*m_pContext);
}

float InputDelegate::MoveThreshold() const
{
    return 8.0f * ViewMapping::ScreenScale();
}

int InputDelegate::GetFirstAvailable() const
{
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!m_abSlotUsed[i])
            return i;
    }
    return -1;
}

int InputDelegate::GetTouchIndex(u64 nId) const
{
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (m_abSlotUsed[i] && m_anTouches[i] == nId)
            return i;
    }
    return -1;
}

bool InputDelegate::AllSlotsFree() const
{
    for (const bool bUsed : m_abSlotUsed) {
        if (bUsed)
            return false;
    }
    return true;
}

void InputDelegate::TouchBegan(u64 nId, float x, float y)
{
    if (GetTouchIndex(nId) >= 0)
        return;
    // With multiple touch off the view tracks one touch at a time.
    if (!m_bMultiTouch && !AllSlotsFree())
        return;
    int nSlot;
    if (nId == MOUSE_TOUCH_ID)
        nSlot = m_abSlotUsed[0] ? -1 : 0;
    else
        nSlot = GetFirstAvailable();
    // No slot: the touch is ignored for its whole life.
    if (nSlot >= 0)
        BeginInSlot(nSlot, nId, x, y);
}

void InputDelegate::BeginInSlot(int nSlot, u64 nId, float x, float y)
{
    m_abSlotUsed[nSlot] = true;
    m_anTouches[nSlot] = nId;
    const Math::Vector3 point = MapToGL(x, y);
    // Outside the exclusive rectangles: the slot stays taken until the touch ends.
    if (!m_pDevice->IsInsideExclusiveRects(point))
        return;
    const u32 nIndex = u32(nSlot);
    m_pDevice->SetTouchDown(nIndex, true);
    m_pDevice->SetTouchPosition(nIndex, point);
    MouseEventArgs args(nIndex, 0, MouseEventArgs::PHASE_BEGAN, point, m_LastPos[nSlot]);
    m_pDevice->ProcessEvent(&args);
    m_LastPos[nSlot] = point;
    if (m_LongPress.Enabled) {
        m_LongPress.StartPos[nSlot] = point;
        m_LongPress.Timer[nSlot] = 0.0f;
        m_LongPress.Index[nSlot] = -1;
        m_LongPress.Started[nSlot] = true;
    }
}

void InputDelegate::TouchMoved(u64 nId, float x, float y)
{
    const int nSlot = GetTouchIndex(nId);
    if (nSlot < 0)
        return;
    const Math::Vector3 point = MapToGL(x, y);
    if (Distance(point, m_LastPos[nSlot]) <= MoveThreshold())
        return;
    if (!m_pDevice->IsInsideExclusiveRects(point))
        return;
    const u32 nIndex = u32(nSlot);
    m_pDevice->SetTouchPosition(nIndex, point);
    MouseEventArgs args(nIndex, MouseEventArgs::BUTTON_NONE, MouseEventArgs::PHASE_MOVED, point, m_LastPos[nSlot]);
    m_pDevice->ProcessEvent(&args);
    m_LastPos[nSlot] = point;
    // Moving before the hold was recognised starts the wait again.
    if (m_LongPress.Enabled && m_LongPress.Started[nSlot] && m_LongPress.Index[nSlot] == -1) {
        m_LongPress.StartPos[nSlot] = point;
        m_LongPress.Timer[nSlot] = 0.0f;
    }
}

void InputDelegate::TouchEnded(u64 nId, float x, float y)
{
    const int nSlot = GetTouchIndex(nId);
    if (nSlot >= 0)
        FinishSlot(nSlot, MapToGL(x, y), false);
}

void InputDelegate::TouchCancelled(u64 nId, float x, float y)
{
    const int nSlot = GetTouchIndex(nId);
    if (nSlot >= 0)
        FinishSlot(nSlot, MapToGL(x, y), true);
}

void InputDelegate::CancelAllTouches()
{
    // The platform's pinch recogniser is cancelled with its touches.
    if (m_bPinching) {
        m_bPinching = false;
        HandlePinch(2, PinchScale(), m_aPinchFingers[0].x, m_aPinchFingers[0].y, m_aPinchFingers[1].x,
                    m_aPinchFingers[1].y);
    }
    m_nPinchFingers = 0;
    m_bMouseDown = false;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (m_abSlotUsed[i])
            FinishSlot(i, m_LastPos[i], true);
    }
}

void InputDelegate::FinishSlot(int nSlot, const Math::Vector3& mapped, bool bCancelled)
{
    m_abSlotUsed[nSlot] = false;
    m_LongPress.Started[nSlot] = false;
    const u32 nIndex = u32(nSlot);
    // A lifted finger is not down, wherever it lifted.
    m_pDevice->SetTouchDown(nIndex, false);
    // Small last moves end the touch where it was last reported.
    const Math::Vector3 point = Distance(mapped, m_LastPos[nSlot]) > MoveThreshold() ? mapped : m_LastPos[nSlot];
    if (m_pDevice->IsInsideExclusiveRects(point)) {
        m_pDevice->SetTouchPosition(nIndex, point);
        // A cancelled touch ends like a lifted one, or pad buttons would stay held.
        if (!m_HasGesture) {
            MouseEventArgs args(nIndex, 0, MouseEventArgs::PHASE_ENDED, point, m_LastPos[nSlot]);
            m_pDevice->ProcessEvent(&args);
        }
        if (bCancelled)
            m_LastPos[nSlot] = point;
    }
    // The fingers of a pinch end silently; the gesture is over once all have lifted.
    if (m_HasGesture && AllSlotsFree()) {
        m_HasGesture = false;
        m_pDevice->SetGestureActive(false);
    }
}

void InputDelegate::HandlePinch(u32 nState, float fScale, float x1, float y1, float x2, float y2)
{
    if (!m_bPinchEnabled)
        return;
    u32 nPhase;
    if (nState == 0) {
        m_pDevice->SetGestureActive(true);
        m_GesturePos[0] = MapToGL(x1, y1);
        m_GesturePos[1] = MapToGL(x2, y2);
        nPhase = PinchEventArgs::PHASE_BEGAN;
    } else if (nState == 1) {
        nPhase = PinchEventArgs::PHASE_CHANGED;
    } else {
        nPhase = PinchEventArgs::PHASE_ENDED;
    }
    if (!m_pDevice->IsInsideExclusiveRects(m_GesturePos[0]) || !m_pDevice->IsInsideExclusiveRects(m_GesturePos[1]))
        return;
    m_HasGesture = true;
    PinchEventArgs args(fScale, nPhase, m_GesturePos[0], m_GesturePos[1]);
    m_pDevice->ProcessEvent(&args);
}

void InputDelegate::UpdateAccelerometer(float x, float y, float z)
{
    const Utils::SystemInfo* const info = Utils::SystemInfo::getInstance();
    const u32 nOrientation = info->GetInterfaceOrientation();
    Math::Vector3 turned;
    if (!m_bAccelCopied) {
        if (!TurnToInterface(nOrientation, x, y, turned.x, turned.y))
            return;
        turned.z = z;
        m_vInitialAccel = turned;
        m_vLastAccel = Math::Vector3(x, y, z);
        m_bAccelCopied = true;
        m_pDevice->SetAcceleration(turned, Math::Vector3::ZERO);
        return;
    }
    // A low-pass filter: the hand's shaking fades, the tilt stays.
    const Math::Vector3 filtered = Math::Vector3(x, y, z) * ACCEL_FILTER + m_vLastAccel * (1.0f - ACCEL_FILTER);
    if (!TurnToInterface(nOrientation, filtered.x, filtered.y, turned.x, turned.y))
        return;
    turned.z = filtered.z;
    m_pDevice->SetAcceleration(turned, turned - m_vInitialAccel);
    m_vLastAccel = filtered;
}

void InputDelegate::Update(float fFrameTime)
{
    if (m_LongPress.Enabled)
        UpdateLongPress(fFrameTime);
    Math::Vector3 reading;
    if (m_motionManager && m_motionManager->Poll(fFrameTime, reading))
        UpdateAccelerometer(reading.x, reading.y, reading.z);
}

void InputDelegate::UpdateLongPress(float fFrameTime)
{
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!m_LongPress.Started[i])
            continue;
        m_LongPress.Timer[i] += fFrameTime;
        if (m_LongPress.Index[i] == -1) {
            // Recognised now; the first event follows next frame, as the timer is kept.
            if (m_LongPress.Timer[i] >= LONG_PRESS_DELAY)
                m_LongPress.Index[i] = 0;
        } else if (m_LongPress.Timer[i] >= LONG_PRESS_REPEAT) {
            LongPressEventArgs args(u32(i), m_LongPress.StartPos[i], u32(m_LongPress.Index[i]));
            m_pDevice->ProcessEvent(&args);
            ++m_LongPress.Index[i];
            m_LongPress.Timer[i] = 0.0f;
        }
    }
}

void InputDelegate::EnableAccelerometer(bool bEnable)
{
    m_pDevice->SetAcceleration(Math::Vector3::ZERO, Math::Vector3::ZERO);
    m_vLastAccel = Math::Vector3::ZERO;
    m_bAccelCopied = false;
    if (!bEnable) {
        if (m_motionManager)
            m_motionManager->StopAccelerometerUpdates();
        return;
    }
    if (!m_motionManager) {
        m_motionManager.reset(new MotionManager());
        m_motionManager->SetSource(m_pAccelSource);
    }
    m_motionManager->StartAccelerometerUpdates();
}

void InputDelegate::SetAccelerometerSource(AccelerometerSource* source)
{
    m_pAccelSource = source;
    if (m_motionManager)
        m_motionManager->SetSource(source);
}

void InputDelegate::DispatchPinchEvents(bool bEnable)
{
    m_bPinchEnabled = bEnable;
    if (!bEnable)
        m_bPinching = false;
}

void InputDelegate::EnableLongPress(bool bEnable)
{
    m_LongPress.Enabled = bEnable;
    if (!bEnable) {
        for (bool& bStarted : m_LongPress.Started)
            bStarted = false;
    }
}

void InputDelegate::ResetStates()
{
    for (int i = 0; i < SLOT_COUNT; ++i) {
        m_abSlotUsed[i] = false;
        m_LastPos[i] = Math::Vector3::ZERO;
        m_LongPress.Started[i] = false;
    }
    m_LongPress.Enabled = false;
    m_HasGesture = false;
    m_bMouseDown = false;
    m_nPinchFingers = 0;
    m_bPinching = false;
}

// ---- pinch made from the first two fingers ---------------------------------

float InputDelegate::PinchScale() const
{
    const float dx = m_aPinchFingers[0].x - m_aPinchFingers[1].x;
    const float dy = m_aPinchFingers[0].y - m_aPinchFingers[1].y;
    const float fDistance = std::sqrt(dx * dx + dy * dy);
    return m_fPinchStartDistance > 0.0f ? fDistance / m_fPinchStartDistance : 1.0f;
}

void InputDelegate::PinchFingerDown(u64 nId, float x, float y)
{
    if (m_nPinchFingers >= 2)
        return;
    m_aPinchFingers[m_nPinchFingers++] = PinchFinger{nId, x, y};
    if (m_nPinchFingers == 2) {
        const float dx = m_aPinchFingers[0].x - m_aPinchFingers[1].x;
        const float dy = m_aPinchFingers[0].y - m_aPinchFingers[1].y;
        m_fPinchStartDistance = std::sqrt(dx * dx + dy * dy);
        m_bPinching = false;
    }
}

void InputDelegate::PinchFingerMoved(u64 nId, float x, float y)
{
    bool bOurs = false;
    for (u32 i = 0; i < m_nPinchFingers; ++i) {
        if (m_aPinchFingers[i].nId == nId) {
            m_aPinchFingers[i].x = x;
            m_aPinchFingers[i].y = y;
            bOurs = true;
        }
    }
    if (!bOurs || m_nPinchFingers != 2 || !m_bPinchEnabled)
        return;
    const PinchFinger& a = m_aPinchFingers[0];
    const PinchFinger& b = m_aPinchFingers[1];
    if (m_bPinching) {
        HandlePinch(1, PinchScale(), a.x, a.y, b.x, b.y);
        return;
    }
    // Like a platform recogniser, the gesture begins once the spread changes noticeably.
    const float fScale = PinchScale();
    const float fChange = std::fabs(fScale - 1.0f) * m_fPinchStartDistance;
    if (fChange > 8.0f) {
        m_bPinching = true;
        HandlePinch(0, fScale, a.x, a.y, b.x, b.y);
    }
}

void InputDelegate::PinchFingerUp(u64 nId)
{
    for (u32 i = 0; i < m_nPinchFingers; ++i) {
        if (m_aPinchFingers[i].nId != nId)
            continue;
        if (m_bPinching) {
            m_bPinching = false;
            HandlePinch(2, PinchScale(), m_aPinchFingers[0].x, m_aPinchFingers[0].y, m_aPinchFingers[1].x,
                        m_aPinchFingers[1].y);
        }
        if (i == 0 && m_nPinchFingers == 2)
            m_aPinchFingers[0] = m_aPinchFingers[1];
        --m_nPinchFingers;
        return;
    }
}

} // namespace Core
