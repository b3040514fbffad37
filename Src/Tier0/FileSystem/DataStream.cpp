#include "Tier0/vfs_DataStream.h"

#include <cstring>

#include "Tier0/util_Debug.h"

namespace Vfs {

DataStream* DataStream::Create(const Utils::String& name, u8* data, u32 size)
{
    if (!data || size == 0)
        return nullptr;
    return new DataStream(name, data, size);
}

DataStream::DataStream(const Utils::String& name, u8* data, u32 size)
    : m_Name(name), m_pData(data), m_nStreamSize(size)
{
}

DataStream::~DataStream()
{
    delete[] m_pData;
}

u32 DataStream::Read(void* buffer, u32 count)
{
    const u32 n = count < GetRemaining() ? count : GetRemaining();
    if (n > 0)
        memcpy(buffer, m_pData + m_nFilePtr, n);
    m_nFilePtr += n;
    return n;
}

u32 DataStream::Seek(u32 offset, int origin)
{
    switch (origin) {
    case 0: m_nFilePtr = offset; return RESULT_OK;
    case 1: m_nFilePtr += offset; return RESULT_OK;
    case 2: m_nFilePtr = m_nStreamSize - offset; return RESULT_OK;
    default: return RESULT_FAIL;
    }
}

Utils::DataBlob* DataStream::GetDataBlob(u32 offset, u32 length, bool copy)
{
    if (offset >= m_nStreamSize)
        return nullptr;
    const u32 available = m_nStreamSize - offset;
    if (length == 0 || length > available)
        length = available;
    return Utils::DataBlob::Create(m_pData + offset, length, copy);
}

// Written without unsigned underflow (the position may lie past the end after
// a Seek); the report keeps the classic condition text.
bool DataStream::Take(void* out, u32 size, const char* function, int line, const char* condition)
{
    const bool fits = m_nFilePtr <= m_nStreamSize && size <= m_nStreamSize - m_nFilePtr;
    if (!fits) {
        m_bOverrun = true;
        Utils::ReportDataCheck(function, __FILE__, line, condition);
        memset(out, 0, size);
        return false;
    }
    memcpy(out, m_pData + m_nFilePtr, size);
    m_nFilePtr += size;
    return true;
}

#define DATASTREAM_READ(Type, Name, Condition)                                                  \
    Type DataStream::Name()                                                                     \
    {                                                                                           \
        Type value;                                                                             \
        Take(&value, sizeof(value), #Name, __LINE__, Condition);                                \
        return value;                                                                           \
    }

DATASTREAM_READ(i8, ReadChar, "m_nFilePtr <= m_nStreamSize - sizeof(cINT8)")
DATASTREAM_READ(u8, ReadUChar, "m_nFilePtr <= m_nStreamSize - sizeof(cUINT8)")
DATASTREAM_READ(i16, ReadShort, "m_nFilePtr <= m_nStreamSize - sizeof(cINT16)")
DATASTREAM_READ(u16, ReadUShort, "m_nFilePtr <= m_nStreamSize - sizeof(cUINT16)")
DATASTREAM_READ(i32, ReadInt, "m_nFilePtr <= m_nStreamSize - sizeof(cINT32)")
DATASTREAM_READ(u32, ReadUInt, "m_nFilePtr <= m_nStreamSize - sizeof(cUINT32)")
DATASTREAM_READ(i64, ReadInt64, "m_nFilePtr <= m_nStreamSize - sizeof(cINT64)")
DATASTREAM_READ(u64, ReadUInt64, "m_nFilePtr <= m_nStreamSize - sizeof(cUINT64)")
DATASTREAM_READ(float, ReadFloat, "m_nFilePtr <= m_nStreamSize - sizeof(float)")
DATASTREAM_READ(double, ReadDouble, "m_nFilePtr <= m_nStreamSize - sizeof(double)")

#undef DATASTREAM_READ

bool DataStream::ReadBool()
{
    u8 value;
    Take(&value, sizeof(value), "ReadBool", __LINE__, "m_nFilePtr <= m_nStreamSize - sizeof(cINT8)");
    return value == 1;
}

std::string DataStream::ReadUtf8()
{
    const i32 length = ReadInt();
    if (m_bOverrun)
        return std::string();
    const bool fits = length >= 0 && m_nFilePtr <= m_nStreamSize && u32(length) <= m_nStreamSize - m_nFilePtr;
    if (!fits) {
        m_bOverrun = true;
        Utils::ReportDataCheck("ReadString", __FILE__, __LINE__, "m_nFilePtr <= m_nStreamSize - nLen");
        return std::string();
    }
    const char* text = reinterpret_cast<const char*>(m_pData + m_nFilePtr);
    m_nFilePtr += u32(length);
    return std::string(text, strnlen(text, size_t(length)));
}

Utils::String DataStream::ReadString()
{
    return Utils::String(ReadUtf8());
}

} // namespace Vfs
