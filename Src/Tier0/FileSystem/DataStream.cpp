#include "Tier0/FileSystem/vfs_DataStream.h"


namespace Vfs {

DataStream* DataStream::Create(const Utils::String& name, u8* data, u32 size)
{
    if (!data || size == 0)
        return nullptr;
    return new DataStream(name, data, size);
}

DataStream::DataStream(const Utils::String& name, u8* data, u32 size)
    : m_Name(name), m_pData(data), m_Cursor(data, size)
{
}

DataStream::~DataStream()
{
    delete[] m_pData;
}

u32 DataStream::Read(void* buffer, u32 count)
{
    return m_Cursor.Read(buffer, count);
}

u32 DataStream::Seek(u32 offset, int origin)
{
    return m_Cursor.Seek(offset, origin);
}

Utils::DataBlob* DataStream::GetDataBlob(u32 offset, u32 length, bool copy)
{
    if (offset >= GetSize())
        return nullptr;
    const u32 available = GetSize() - offset;
    if (length == 0 || length > available)
        length = available;
    return Utils::DataBlob::Create(m_pData + offset, length, copy);
}

template <class T> T DataStream::TakeValue(const char* function, int line, const char* condition)
{
    T value;
    m_Cursor.Take(&value, sizeof(value), function, __FILE__, line, condition);
    return value;
}

#define DATASTREAM_READ(Type, Name, Condition)                                                  \
    Type DataStream::Name() { return TakeValue<Type>(#Name, __LINE__, Condition); }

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
    return TakeValue<u8>("ReadBool", __LINE__, "m_nFilePtr <= m_nStreamSize - sizeof(cINT8)") == 1;
}

std::string DataStream::ReadUtf8()
{
    return m_Cursor.TakeText("ReadString", __FILE__, __LINE__, "m_nFilePtr <= m_nStreamSize - nLen");
}

Utils::String DataStream::ReadString()
{
    return Utils::String(ReadUtf8());
}

} // namespace Vfs
