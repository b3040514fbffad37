#pragma once
// The byte buffer frames are built in and read from: a growable byte array with
// a write position (append) and a read position (operator>>). Values are
// little-endian, as on the wire.
#include <cstring>
#include <type_traits>
#include <vector>

#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_String.h"

namespace Nd {

class ByteBuffer
{
public:
    static constexpr size_t DEFAULT_RESERVE = 4096;
    // No buffer grows past this many bytes.
    static constexpr size_t MAX_SIZE = 10000000;

    ByteBuffer() { m_Storage.reserve(DEFAULT_RESERVE); }
    // Reserves the count; the size stays 0.
    explicit ByteBuffer(size_t reserve) { m_Storage.reserve(reserve); }

    // Copies the bytes at the write position, growing the storage (zero-filled)
    // to exactly the end of the copy when it is shorter. An append that would
    // take the buffer past the size limit is refused whole.
    void append(const void* bytes, size_t count)
    {
        if (count == 0)
            return;
        if (!ENGINE_ASSERT_TEXT(size() < MAX_SIZE && m_nWritePos <= MAX_SIZE && count <= MAX_SIZE - m_nWritePos,
                                "size() < 10000000"))
            return;
        const size_t end = m_nWritePos + count;
        if (m_Storage.size() < end)
            m_Storage.resize(end);
        memcpy(&m_Storage[m_nWritePos], bytes, count);
        m_nWritePos = end;
    }

    // The text's bytes, then one NUL.
    ByteBuffer& operator<<(const Utils::String& text);
    // The text's bytes (none for null), then one NUL.
    ByteBuffer& operator<<(const char* text);
    // The bytes from the read position up to a NUL (consumed, not stored) or
    // the end of the storage.
    ByteBuffer& operator>>(Utils::String& text);

    // The little-endian value at a byte position (the read position is not
    // used); 0, with a logged error, when it does not lie inside the storage.
    template <typename T> T read(size_t position) const
    {
        static_assert(std::is_same<T, signed char>::value || std::is_same<T, unsigned char>::value ||
                          std::is_same<T, char>::value || std::is_same<T, u32>::value,
                      "ByteBuffer::read takes signed char, unsigned char, char or u32");
        if (position > m_Storage.size() || m_Storage.size() - position < sizeof(T)) {
            LogReadPastEnd(position, sizeof(T));
            return T(0);
        }
        u32 value = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            value |= u32(m_Storage[position + i]) << (8 * i);
        return T(value);
    }

    size_t size() const { return m_Storage.size(); }
    bool empty() const { return m_Storage.empty(); }
    const u8* contents() const { return m_Storage.data(); }
    u8* contents() { return m_Storage.data(); }

    size_t rpos() const { return m_nReadPos; }
    void rpos(size_t position) { m_nReadPos = position; }
    size_t wpos() const { return m_nWritePos; }
    void wpos(size_t position) { m_nWritePos = position; }

    // Sets the storage size (new bytes zero); the positions are left as they are.
    void resize(size_t count) { m_Storage.resize(count); }
    void reserve(size_t count) { m_Storage.reserve(count); }
    // Size and positions back to 0; the reserved storage stays.
    void clear()
    {
        m_Storage.clear();
        m_nReadPos = 0;
        m_nWritePos = 0;
    }

private:
    void LogReadPastEnd(size_t position, size_t width) const;

    size_t m_nReadPos = 0;
    size_t m_nWritePos = 0;
    std::vector<u8> m_Storage;
};

} // namespace Nd
