#pragma once
// The input device: key and touch state, the feature switches, and the touch
// view (Core::InputDelegate) that turns the platform's mouse and finger input
// and accelerometer readings into engine events and state. The name is the
// engine's own; on Linux the view is fed by SDL2. One device serves the
// program (getInstance); tests may build their own.
#include "Engine/Input/core_EventManager.h"

namespace Core {

class AccelerometerSource;
class InputDelegate;

class iOSInput : public EventManager
{
public:
    // Built on first use: enabled, every feature off, no view, nothing down.
    static iOSInput* getInstance();

    iOSInput();
    ~iOSInput() override;

    bool IsKeyDown(u32 nKey) const override;
    bool IsTouchDown(u32 nTouchIndex, i32 nButton) const override;
    Math::Vector3 GetTouchPosition(u32 nTouchIndex) const override;
    const Math::Vector3& GetAcceleration() const override { return m_vAcceleration; }
    const Math::Vector3& GetAccelerationDelta() const override { return m_vAccelerationDelta; }

    bool IsMultiTouchEnabled() const override { return m_bMultiTouch; }
    void EnableMultiTouch(bool bEnable) override;
    bool IsPinchEnabled() const override { return m_bPinch; }
    void EnablePinch(bool bEnable) override;
    bool IsGestureActive() const override { return m_bGestureActive; }
    bool IsLongPressEnabled() const override { return m_bLongPress; }
    void EnableLongPress(bool bEnable) override;
    bool IsAccelerometerEnabled() const override { return m_bAccelerometer; }
    void EnableAccelerometer(bool bEnable) override;
    void ResetStates() override;

    const RectList& GetExclusiveRects() const override { return m_ExclusiveRects; }
    void SetExclusiveRect(const Utils::URect<float>& rect) override;
    void SetExclusiveRects(const RectList& rects) override;
    void ClearExclusiveRects() override;
    // Whether input at the point passes the exclusive rectangles.
    bool IsInsideExclusiveRects(const Math::Vector3& point) const;
    iOSInput* GetImpl() override { return this; }

    // Where readings come from (not owned, kept across views); null: the
    // platform's sensor. Tests and headless runs give a scripted one.
    void SetAccelerometerSource(AccelerometerSource* source);

    // Lays the touch view over a drawing view of that size in points (a view
    // already there is replaced); it follows the root's render context when
    // there is one. Clears every key. Returns 0.
    u32 AttachView(float fWidth, float fHeight);
    // Removes the view; returns 0.
    u32 DetachView();
    InputDelegate* GetView() const { return m_pView; }
    // Once per frame: the view's long-press timing with the root's frame time.
    void Update();

    // The view's side: state it records before sending events.
    void SetTouchDown(u32 nTouchIndex, bool bDown);
    void SetTouchPosition(u32 nTouchIndex, const Math::Vector3& position);
    void SetGestureActive(bool bActive) { m_bGestureActive = bActive; }
    void SetKeyDown(u32 nKey, bool bDown);
    // Sets the key's entry and sends its key event (pressed or released),
    // only when the entry changes: a held key reported again sends nothing.
    void ChangeKey(u32 nKey, bool bPressed);
    void SetAcceleration(const Math::Vector3& acceleration, const Math::Vector3& delta)
    {
        m_vAcceleration = acceleration;
        m_vAccelerationDelta = delta;
    }

private:
    bool m_bMultiTouch = false;
    bool m_bPinch = false;
    bool m_bGestureActive = false;
    bool m_bLongPress = false;
    bool m_bAccelerometer = false;
    InputDelegate* m_pView = nullptr;  // owned
    bool m_abTouchDown[TOUCH_SLOT_COUNT] = {};
    Math::Vector3 m_avTouchPosition[TOUCH_SLOT_COUNT];
    Math::Vector3 m_vAcceleration;
    Math::Vector3 m_vAccelerationDelta;
    AccelerometerSource* m_pAccelSource = nullptr; // not owned
    RectList m_ExclusiveRects;
    bool m_abKeyDown[KEY_COUNT] = {};
};

} // namespace Core
