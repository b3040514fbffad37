#include "NetDevice/nd_ByteBuffer.h"

namespace Nd {

ByteBuffer& ByteBuffer::operator<<(const Utils::String& text)
{
    append(text.data(), text.size());
    const u8 terminator = 0;
    append(&terminator, 1);
    return *this;
}

ByteBuffer& ByteBuffer::operator<<(const char* text)
{
    if (text)
        append(text, strlen(text));
    const u8 terminator = 0;
    append(&terminator, 1);
    return *this;
}

ByteBuffer& ByteBuffer::operator>>(Utils::String& text)
{
    text.clear();
    const size_t end = m_Storage.size();
    size_t at = m_nReadPos < end ? m_nReadPos : end;
    const size_t start = at;
    while (at < end && m_Storage[at] != 0)
        ++at;
    text.assign(reinterpret_cast<const char*>(m_Storage.data()) + start, at - start);
    m_nReadPos = at < end ? at + 1 : at;
    return *this;
}

void ByteBuffer::LogReadPastEnd(size_t position, size_t width) const
{
    Utils::LogError("ERROR: Attempt %s in ByteBuffer (pos: %u size: %u) value with size: %u", "get", unsigned(position),
                    unsigned(m_Storage.size()), unsigned(width));
}

} // namespace Nd
