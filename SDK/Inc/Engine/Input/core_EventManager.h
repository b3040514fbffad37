#pragma once
// The engine's input device as the rest of the engine sees it: a dispatcher of
// input events that also answers what is down right now. The engine root holds
// it (Core::Root::pInputDevice); the current scene and anything that wants raw
// input register as listeners.
#include <vector>

#include "Tier0/Base/base_EventDispatcher.h"
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_Rect.h"

namespace Core {

class iOSInput;

class EventManager : public Base::EventDispatcher
{
public:
    // Touch slots: touch indexes run from 0 to TOUCH_SLOT_COUNT - 1.
    static constexpr u32 TOUCH_SLOT_COUNT = 11;
    // Key codes run from 0 to KEY_COUNT - 1 (game controllers from 257).
    static constexpr u32 KEY_COUNT = 272;

    typedef std::vector<Utils::URect<float>> RectList;

    // False for a key code out of range.
    virtual bool IsKeyDown(u32 nKey) const = 0;
    // False for any button but 0 and for an index out of range.
    virtual bool IsTouchDown(u32 nTouchIndex, i32 nButton) const = 0;
    // Engine units; zero for an index out of range.
    virtual Math::Vector3 GetTouchPosition(u32 nTouchIndex) const = 0;
    // Gravities, filtered and turned to the interface orientation: x to the
    // right of the screen as the user sees it, y up it. Zero until a reading came.
    virtual const Math::Vector3& GetAcceleration() const = 0;
    // The acceleration minus the first reading after the accelerometer was enabled.
    virtual const Math::Vector3& GetAccelerationDelta() const = 0;

    virtual bool IsMultiTouchEnabled() const = 0;
    virtual void EnableMultiTouch(bool bEnable) = 0;
    virtual bool IsPinchEnabled() const = 0;
    virtual void EnablePinch(bool bEnable) = 0;
    // A pinch is in progress and not all its touches have ended.
    virtual bool IsGestureActive() const = 0;
    virtual void EnableLongPress(bool bEnable) = 0;
    virtual bool IsLongPressEnabled() const = 0;
    virtual bool IsAccelerometerEnabled() const = 0;
    // Readings every 1/30 s while on; switching clears the acceleration.
    virtual void EnableAccelerometer(bool bEnable) = 0;
    // Forgets every touch in progress and every held key: all read as up,
    // and their later ends send nothing (the feature switches stay).
    virtual void ResetStates() = 0;

    // When not empty, input outside every rectangle (left, top, right, bottom;
    // engine units, edges inside) is dropped.
    virtual const RectList& GetExclusiveRects() const = 0;
    virtual void SetExclusiveRect(const Utils::URect<float>& rect) = 0;
    virtual void SetExclusiveRects(const RectList& rects) = 0;
    virtual void ClearExclusiveRects() = 0;

    // The device behind the interface (the one implementation), for the
    // layers that feed it: controllers, the text entry.
    virtual iOSInput* GetImpl() = 0;
};

} // namespace Core
