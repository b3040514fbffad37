#pragma once
// The events the input device sends: keys, touches, pinches and long presses.
// They are built on the sender's stack and live only during the dispatch.
#include "Tier0/Base/base_EventArgs.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

struct KeyEventArgs : public Base::EventArgs
{
    enum Action : u32
    {
        ACTION_PRESSED = 0,
        ACTION_RELEASED = 1
    };

    KeyEventArgs(u16 nKey, u32 nAction) : Base::EventArgs(Base::EVENT_KEY), m_nKey(nKey), m_nAction(nAction) {}

    u16 m_nKey;         // engine key code, 0 to 271
    u32 m_nAction;      // an Action
    u32 m_nReserved = 0;
};

struct MouseEventArgs : public Base::EventArgs
{
    enum Phase : u32
    {
        PHASE_BEGAN = 0,
        PHASE_ENDED = 1,
        PHASE_MOVED = 2
    };

    // Bits of the common flags word that the touch responders use.
    enum : u32
    {
        FLAG_ACCURATE_CLAIMED = 1, // an accurate-hit responder took this touch-down
        FLAG_CALLBACK_FIRED = 2    // a callback with an id of 2 or less fired for this event
    };

    // Button of moves; began and ended events carry 0.
    static constexpr i32 BUTTON_NONE = -1;

    MouseEventArgs(u32 nTouchIndex, i32 nButton, u32 nPhase, const Math::Vector3& position,
                   const Math::Vector3& prevPosition)
        : Base::EventArgs(Base::EVENT_TOUCH), m_nTouchIndex(nTouchIndex), m_nButton(nButton), m_nPhase(nPhase),
          m_vPosition(position), m_vPrevPosition(prevPosition)
    {
    }

    u32 m_nTouchIndex;             // the input device's slot, 0 to 10
    i32 m_nButton;                 // 0, or BUTTON_NONE for moves
    u32 m_nPhase;                  // a Phase
    Math::Vector3 m_vPosition;     // engine units, y up, z 0
    Math::Vector3 m_vPrevPosition; // the position of this touch's previous event
};

struct PinchEventArgs : public Base::EventArgs
{
    enum Phase : u32
    {
        PHASE_BEGAN = 0,
        PHASE_CHANGED = 1,
        PHASE_ENDED = 2 // ended, cancelled or failed
    };

    PinchEventArgs(float fScale, u32 nPhase, const Math::Vector3& point1, const Math::Vector3& point2)
        : Base::EventArgs(Base::EVENT_PINCH), m_fScale(fScale), m_nPhase(nPhase), m_vPoint1(point1), m_vPoint2(point2)
    {
    }

    float m_fScale;          // finger distance over the distance when the gesture began
    u32 m_nPhase;            // a Phase
    Math::Vector3 m_vPoint1; // the two fingers where the gesture began
    Math::Vector3 m_vPoint2;
};

struct LongPressEventArgs : public Base::EventArgs
{
    LongPressEventArgs(u32 nTouchIndex, const Math::Vector3& position, u32 nCount)
        : Base::EventArgs(Base::EVENT_LONG_PRESS), m_nTouchIndex(nTouchIndex), m_vPosition(position), m_nCount(nCount)
    {
    }

    u32 m_nTouchIndex;         // the input device's slot, 0 to 10
    Math::Vector3 m_vPosition; // where the hold started
    u32 m_nCount;              // long-press events already sent for this hold
};

} // namespace Core
