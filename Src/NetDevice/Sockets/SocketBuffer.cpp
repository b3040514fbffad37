#include "NetDevice/Sockets/nd_SocketBuffer.h"

#include <cstring>

#include "Tier0/Utils/util_Debug.h"

namespace Nd {

SocketBuffer::SocketBuffer(size_t capacity) : m_Bytes(new u8[capacity]), m_nCapacity(capacity) {}

void SocketBuffer::Compact()
{
    if (m_nStart == 0)
        return;
    const size_t length = GetLength();
    if (length > 0)
        memmove(m_Bytes.get(), m_Bytes.get() + m_nStart, length);
    m_nStart = 0;
    m_nEnd = length;
}

bool SocketBuffer::Write(const void* bytes, size_t count)
{
    if (count > GetSpace())
        return false;
    if (count == 0)
        return true;
    if (m_nCapacity - m_nEnd < count)
        Compact();
    memcpy(m_Bytes.get() + m_nEnd, bytes, count);
    m_nEnd += count;
    return true;
}

u8* SocketBuffer::PrepareWrite()
{
    Compact();
    return m_Bytes.get() + m_nEnd;
}

void SocketBuffer::Commit(size_t count)
{
    if (!ENGINE_ASSERT(count <= m_nCapacity - m_nEnd))
        count = m_nCapacity - m_nEnd;
    m_nEnd += count;
}

void SocketBuffer::Read(void* bytes, size_t count)
{
    if (!ENGINE_ASSERT(count <= GetLength()))
        count = GetLength();
    memcpy(bytes, GetStart(), count);
    Remove(count);
}

void SocketBuffer::Remove(size_t count)
{
    m_nStart += count < GetLength() ? count : GetLength();
    if (m_nStart == m_nEnd)
        m_nStart = m_nEnd = 0;
}

} // namespace Nd
