#pragma once
// A read position over a byte range that never reads past its end. Seek does not
// clamp; every read checks what is left. Data streams and memory files read
// through it, each reporting failures under its own name.
#include <string>

#include "Tier0/Utils/util_Types.h"

namespace Utils {

class ReadCursor
{
public:
    ReadCursor(const u8* data, u32 size) : m_pData(data), m_nSize(size) {}

    // Copies what is there of count bytes and advances past them.
    u32 Read(void* buffer, u32 count);
    // origin 0 from the start, 1 from the position, 2 back from the end; 31 otherwise.
    u32 Seek(u32 offset, int origin);
    // Copies exactly size bytes, or reports the condition as a recoverable check,
    // zero-fills out and stays put.
    bool Take(void* out, u32 size, const char* function, const char* file, int line, const char* condition);
    // The binary string form (i32 length counting the NUL, then the bytes); the
    // text before the first NUL. A negative or too long length is reported.
    std::string TakeText(const char* function, const char* file, int line, const char* lengthCondition);

    const u8* Data() const { return m_pData; }
    u32 Position() const { return m_nPos; }
    u32 Size() const { return m_nSize; }
    u32 Remaining() const { return m_nPos < m_nSize ? m_nSize - m_nPos : 0; }
    bool HasOverrun() const { return m_bOverrun; }

private:
    // Written without unsigned underflow: the position may lie past the end.
    bool Fits(u64 count) const { return m_nPos <= m_nSize && count <= u64(m_nSize - m_nPos); }

    const u8* m_pData;
    u32 m_nSize;
    u32 m_nPos = 0;
    bool m_bOverrun = false;
};

} // namespace Utils
