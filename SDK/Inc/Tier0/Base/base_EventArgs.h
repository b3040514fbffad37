#pragma once
// The record every event travels in. Concrete events derive from it and add
// their own fields (a window resize adds the new size).
#include "Tier0/Utils/util_Types.h"

namespace Base {

enum EventKind : u16
{
    EVENT_NONE = 0,
    EVENT_KEY = 1,        // a key went down or up (Core::KeyEventArgs)
    EVENT_TOUCH = 2,      // a touch began, moved or ended (Core::MouseEventArgs)
    EVENT_RESIZE = 3,     // the drawing size changed (Rd::ResizeEventArgs)
    EVENT_PINCH = 5,      // a two-finger pinch (Core::PinchEventArgs)
    EVENT_LONG_PRESS = 6, // a touch held still (Core::LongPressEventArgs)
};

struct EventArgs
{
    explicit EventArgs(u16 kind = EVENT_NONE) : m_nKind(kind), m_bHandled(0), m_nFlags(0) {}
    virtual ~EventArgs() = default;

    u16 m_nKind;     // an EventKind
    u8 m_bHandled;   // set by a listener that consumed the event
    u32 m_nFlags;    // event-specific bits
};

} // namespace Base
