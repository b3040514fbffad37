#include "Tier0/Utils/util_ReadCursor.h"

#include <cstring>

#include "Tier0/Utils/util_Debug.h"

namespace Utils {

u32 ReadCursor::Read(void* buffer, u32 count)
{
    const u32 n = count < Remaining() ? count : Remaining();
    if (n > 0)
        memcpy(buffer, m_pData + m_nPos, n);
    m_nPos += n;
    return n;
}

u32 ReadCursor::Seek(u32 offset, int origin)
{
    switch (origin) {
    case 0: m_nPos = offset; return RESULT_OK;
    case 1: m_nPos += offset; return RESULT_OK;
    case 2: m_nPos = m_nSize - offset; return RESULT_OK;
    default: return RESULT_FAIL;
    }
}

bool ReadCursor::Take(void* out, u32 size, const char* function, const char* file, int line, const char* condition)
{
    if (!Fits(size)) {
        m_bOverrun = true;
        ReportDataCheck(function, file, line, condition);
        memset(out, 0, size);
        return false;
    }
    memcpy(out, m_pData + m_nPos, size);
    m_nPos += size;
    return true;
}

std::string ReadCursor::TakeText(const char* function, const char* file, int line, const char* lengthCondition)
{
    i32 length = 0;
    if (!Take(&length, sizeof(length), function, file, line, "m_nFilePtr <= m_nStreamSize - sizeof(cINT32)"))
        return std::string();
    if (length < 0 || !Fits(u64(length))) {
        m_bOverrun = true;
        ReportDataCheck(function, file, line, lengthCondition);
        return std::string();
    }
    const char* text = reinterpret_cast<const char*>(m_pData + m_nPos);
    m_nPos += u32(length);
    return std::string(text, strnlen(text, size_t(length)));
}

} // namespace Utils
