#pragma once
// Takes binary frames out of a connection's input as their bytes arrive. A
// frame is a little-endian u16 length L counting the bytes after it, a u16
// operation code and L - 2 bytes of body. A frame split over several reads is
// delivered once, when its last byte is there; the header is read only once.
#include "NetDevice/Sockets/nd_SocketBuffer.h"
#include "NetDevice/nd_ByteBuffer.h"
#include "NetDevice/nd_FrameTarget.h"

namespace Nd {

class FrameReader
{
public:
    // The smallest valid length field: the operation code alone.
    static constexpr u16 MIN_FRAME_LENGTH = 2;
    // Length field and operation code.
    static constexpr size_t HEADER_BYTES = 4;

    // Delivers every whole frame in the input, in order, and leaves a partial
    // one for the next call. False for a length field below 2, a protocol
    // error after which the stream cannot be read: the connection must close.
    bool Read(SocketBuffer& input, FrameTarget& target);

    // Body bytes still awaited for the current frame; 0 while a header is awaited.
    u16 GetPendingLength() const { return m_nPendingLength; }
    u32 GetPendingOpCode() const { return m_nPendingOpCode; }
    // The length field of the frame that broke the stream.
    u16 GetBadLength() const { return m_nBadLength; }

private:
    u16 m_nPendingLength = 0;
    u32 m_nPendingOpCode = 0;
    u16 m_nBadLength = 0;
    // Holds each body for its delivery; reused, so a warm connection allocates nothing.
    ByteBuffer m_Body{0};
};

} // namespace Nd
