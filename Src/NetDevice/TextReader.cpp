#include "NetDevice/nd_TextReader.h"

#include <cstring>

namespace Nd {

void TextReader::Read(SocketBuffer& input, FrameTarget& target)
{
    while (input.GetLength() > 0) {
        const char* start = reinterpret_cast<const char*>(input.GetStart());
        const size_t held = input.GetLength();
        const void* terminator = memchr(start, 0, held);
        const size_t count = terminator ? size_t(static_cast<const char*>(terminator) - start) + 1 : held;
        m_Text.append(start, count);
        input.Remove(count);
        const bool goOn = target.DeliverText(m_Text);
        m_Text.clear();
        if (!goOn)
            return;
    }
}

} // namespace Nd
