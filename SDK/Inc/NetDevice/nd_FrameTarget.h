#pragma once
// Where the frame and text readers hand what they take from a connection's
// input; each answer says whether reading goes on (false: the connection is
// closing or its reader has gone, so the rest stays unread).
#include "NetDevice/nd_ByteBuffer.h"

namespace Nd {

class FrameTarget
{
public:
    virtual ~FrameTarget() = default;
    // A whole binary frame: its operation code and its body.
    virtual bool DeliverFrame(u32 opCode, ByteBuffer& body) = 0;
    // A piece of text: up to and including a NUL, or what had arrived without one.
    virtual bool DeliverText(Utils::String& text) = 0;
};

} // namespace Nd
