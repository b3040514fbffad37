#include "NetDevice/nd_FrameReader.h"

namespace Nd {

// Walks the held bytes in place and removes what it took once at the end; the
// input does not change during a delivery (reads happen only in the handler's
// Select, which is not re-entered).
bool FrameReader::Read(SocketBuffer& input, FrameTarget& target)
{
    const u8* const held = input.GetStart();
    const size_t count = input.GetLength();
    size_t at = 0;
    bool readable = true;
    for (;;) {
        if (m_nPendingLength == 0) {
            if (count - at < HEADER_BYTES)
                break;
            const u16 length = u16(held[at] | (held[at + 1] << 8));
            const u16 opCode = u16(held[at + 2] | (held[at + 3] << 8));
            if (length < MIN_FRAME_LENGTH) {
                // Its body length would wrap to 65534 or 65535 and every later
                // frame would be read from the wrong place.
                m_nBadLength = length;
                readable = false;
                break;
            }
            at += HEADER_BYTES;
            m_nPendingLength = u16(length - MIN_FRAME_LENGTH);
            m_nPendingOpCode = opCode;
        }
        if (count - at < m_nPendingLength)
            break;
        m_Body.clear();
        m_Body.append(held + at, m_nPendingLength);
        at += m_nPendingLength;
        m_nPendingLength = 0;
        if (!target.DeliverFrame(m_nPendingOpCode, m_Body))
            break;
    }
    input.Remove(at);
    return readable;
}

} // namespace Nd
