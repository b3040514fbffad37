#include "NetDevice/nd_FrameReader.h"

namespace Nd {

bool FrameReader::Read(SocketBuffer& input, FrameTarget& target)
{
    for (;;) {
        if (m_nPendingLength == 0) {
            if (input.GetLength() < HEADER_BYTES)
                return true;
            const u8* header = input.GetStart();
            const u16 length = u16(header[0] | (header[1] << 8));
            const u16 opCode = u16(header[2] | (header[3] << 8));
            if (length < MIN_FRAME_LENGTH) {
                // Its body length would wrap to 65534 or 65535 and every later
                // frame would be read from the wrong place.
                m_nBadLength = length;
                return false;
            }
            input.Remove(HEADER_BYTES);
            m_nPendingLength = u16(length - MIN_FRAME_LENGTH);
            m_nPendingOpCode = opCode;
            if (m_nPendingLength == 0) {
                m_Body.clear();
                if (!target.DeliverFrame(m_nPendingOpCode, m_Body))
                    return true;
                continue;
            }
        }
        if (input.GetLength() < m_nPendingLength)
            return true;
        m_Body.clear();
        m_Body.resize(m_nPendingLength);
        input.Read(m_Body.contents(), m_nPendingLength);
        m_Body.rpos(0);
        m_Body.wpos(m_Body.size());
        m_nPendingLength = 0;
        if (!target.DeliverFrame(m_nPendingOpCode, m_Body))
            return true;
    }
}

} // namespace Nd
