#pragma once
// The touch view of the input device: eleven touch slots that platform touches
// (SDL fingers, the left mouse button) are mapped to, so touch indexes stay
// 0 to 10 whatever ids the platform uses; the mapping of view points to engine
// units; the movement threshold; long presses timed per frame; a pinch made
// from the first two fingers; and the accelerometer, filtered and turned with
// the interface. It writes the device's state and sends events through the
// device. It listens to the render context it lies over, whose resize tells
// it the fitted viewport.
#include <memory>

#include "Engine/Input/core_ViewMapping.h"
#include "Tier0/Base/base_EventListener.h"
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_Types.h"

union SDL_Event;

namespace Rd {
class RenderContext;
} // namespace Rd

namespace Core {

class iOSInput;
class AccelerometerSource;
class MotionManager;

class InputDelegate : public Base::EventListener
{
public:
    // The platform id the left mouse button touches with; it always takes slot 0.
    static constexpr u64 MOUSE_TOUCH_ID = ~u64(0);
    // Seconds a touch must be held still before it becomes a long press, and
    // between the long-press events that follow.
    static constexpr float LONG_PRESS_DELAY = 1.2f;
    static constexpr float LONG_PRESS_REPEAT = 0.1f;
    // Weight of a new accelerometer reading against the filtered one.
    static constexpr float ACCEL_FILTER = 0.1f;

    // Over a drawing view of that size in points; every slot free.
    InputDelegate(iOSInput* device, float fWidth, float fHeight);
    ~InputDelegate() override;
    InputDelegate(const InputDelegate&) = delete;
    InputDelegate& operator=(const InputDelegate&) = delete;

    void SetViewSize(float fWidth, float fHeight);
    // The render context's viewport: scale of engine units to pixels and offset in pixels.
    void SetViewport(float fScale, float fOffsetX, float fOffsetY);
    // Takes the context's viewport now and its size and viewport at every
    // resize from now on (null: none).
    void ListenTo(Rd::RenderContext* context);
    // A resize of the context: its surface and fitted viewport.
    void OnEvent(Base::EventArgs* args) override;
    const ViewMapping& GetMapping() const { return m_Mapping; }
    // A view point (points, y down) in engine units (y up).
    Math::Vector3 MapToGL(float x, float y) const { return m_Mapping.MapToGL(x, y); }

    // Platform touches by platform id, at view points.
    void TouchBegan(u64 nId, float x, float y);
    void TouchMoved(u64 nId, float x, float y);
    void TouchEnded(u64 nId, float x, float y);
    // The platform took the touch away: it ends like a lifted one, so
    // receivers (pad buttons) let go.
    void TouchCancelled(u64 nId, float x, float y);
    // The platform took every touch away (the window lost the focus): each is
    // cancelled where it was last reported.
    void CancelAllTouches();
    // The pinch recogniser: state 0 began, 1 changed, anything else ended; the
    // two fingers at view points.
    void HandlePinch(u32 nState, float fScale, float x1, float y1, float x2, float y2);
    // One accelerometer reading (gravities, device axes): filtered, turned to
    // the interface orientation, and stored on the device with its change
    // since the first reading. Ignored while the orientation is unknown.
    void UpdateAccelerometer(float x, float y, float z);
    // Once per frame: long-press timing and the accelerometer clock.
    void Update(float fFrameTime);

    // SDL2 input: the left mouse button as touch 0, fingers in free slots, two
    // fingers as a pinch. True when the event was mouse or finger input.
    bool HandleEvent(const SDL_Event& event);

    void EnableMultiTouch(bool bEnable) { m_bMultiTouch = bEnable; }
    void DispatchPinchEvents(bool bEnable);
    void EnableLongPress(bool bEnable);
    // Clears the device's acceleration and the filter; starts or stops the
    // readings (the motion manager is made on first use).
    void EnableAccelerometer(bool bEnable);
    // Not owned; null reads the platform's sensor.
    void SetAccelerometerSource(AccelerometerSource* source);
    // Every slot free, last positions zero, long press off, no gesture.
    void ResetStates();

    // The first free slot, or -1.
    int GetFirstAvailable() const;
    // The slot of a platform touch, or -1.
    int GetTouchIndex(u64 nId) const;

private:
    static constexpr int SLOT_COUNT = 11;

    struct LongPress
    {
        bool Enabled = false;
        Math::Vector3 StartPos[SLOT_COUNT];
        bool Started[SLOT_COUNT] = {};
        float Timer[SLOT_COUNT] = {};
        int Index[SLOT_COUNT] = {};
    };

    // A finger the pinch is made from, at view points.
    struct PinchFinger
    {
        u64 nId;
        float x, y;
    };

    void BeginInSlot(int nSlot, u64 nId, float x, float y);
    // Frees the slot and ends its touch at the point (engine units).
    void FinishSlot(int nSlot, const Math::Vector3& mapped, bool bCancelled);
    float MoveThreshold() const;
    bool AllSlotsFree() const;
    void UpdateLongPress(float fFrameTime);

    void PinchFingerDown(u64 nId, float x, float y);
    void PinchFingerMoved(u64 nId, float x, float y);
    void PinchFingerUp(u64 nId);
    float PinchScale() const;

    iOSInput* m_pDevice; // not owned: the device owns the view
    bool m_abSlotUsed[SLOT_COUNT] = {};
    u64 m_anTouches[SLOT_COUNT] = {};
    Math::Vector3 m_LastPos[SLOT_COUNT];
    bool m_bMultiTouch = false;
    bool m_bPinchEnabled = false;
    Math::Vector3 m_GesturePos[2];
    bool m_HasGesture = false;
    LongPress m_LongPress;
    float m_fViewWidth;
    ViewMapping m_Mapping;
    Rd::RenderContext* m_pContext = nullptr; // not owned; the one this view listens to
    bool m_bMouseDown = false;
    PinchFinger m_aPinchFingers[2] = {};
    u32 m_nPinchFingers = 0;
    float m_fPinchStartDistance = 0.0f;
    bool m_bPinching = false;

    std::unique_ptr<MotionManager> m_motionManager; // made on first enable
    AccelerometerSource* m_pAccelSource = nullptr;  // not owned; null: the platform's sensor
    Math::Vector3 m_vInitialAccel; // first reading after enabling, turned
    Math::Vector3 m_vLastAccel;    // the filter's state, as read
    bool m_bAccelCopied = false;   // a first reading was taken
};

} // namespace Core
