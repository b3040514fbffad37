#pragma once
// Takes NUL-terminated texts out of a connection's input: each piece up to and
// including a NUL is delivered with its NUL; bytes without a NUL yet are
// delivered as they are, so a text that arrives in two reads comes in two
// pieces, the first without its NUL.
#include "NetDevice/Sockets/nd_SocketBuffer.h"
#include "NetDevice/nd_FrameTarget.h"

namespace Nd {

class TextReader
{
public:
    // Delivers the input, piece by piece, until it is empty or the target stops.
    void Read(SocketBuffer& input, FrameTarget& target);

private:
    Utils::String m_Text; // the accumulator; emptied after each piece, its storage kept
};

} // namespace Nd
