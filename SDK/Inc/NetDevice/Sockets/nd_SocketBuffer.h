#pragma once
// A socket's input or output queue: a fixed-capacity byte queue whose held
// bytes are always contiguous, so a reader sees them from one start pointer and
// a receive can write straight into the free space behind them.
#include <cstddef>
#include <memory>

#include "Tier0/Utils/util_Types.h"

namespace Nd {

class SocketBuffer
{
public:
    explicit SocketBuffer(size_t capacity);
    SocketBuffer(const SocketBuffer&) = delete;
    SocketBuffer& operator=(const SocketBuffer&) = delete;

    size_t GetCapacity() const { return m_nCapacity; }
    // Bytes held.
    size_t GetLength() const { return m_nEnd - m_nStart; }
    // Bytes that can still be written.
    size_t GetSpace() const { return m_nCapacity - GetLength(); }
    // The first held byte.
    const u8* GetStart() const { return m_Bytes.get() + m_nStart; }

    // Appends all the bytes, or none (false) when they do not fit.
    bool Write(const void* bytes, size_t count);
    // The free space behind the held bytes, made contiguous (GetSpace() bytes),
    // for a receive to fill; Commit then counts what it wrote.
    u8* PrepareWrite();
    void Commit(size_t count);

    // Copies the first count bytes out and removes them (count <= GetLength()).
    void Read(void* bytes, size_t count);
    // Drops the first count bytes (at most what is held).
    void Remove(size_t count);

private:
    void Compact();

    std::unique_ptr<u8[]> m_Bytes;
    size_t m_nCapacity;
    size_t m_nStart = 0; // first held byte
    size_t m_nEnd = 0;   // one past the last held byte
};

} // namespace Nd
