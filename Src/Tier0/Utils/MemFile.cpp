#include "Tier0/Utils/util_MemFile.h"

#include <cstdio>
#include <cstring>

#include "Tier0/Utils/util_Debug.h"

namespace Utils {

MemFileReader* MemFileReader::Create(DataBlob* blob)
{
    return blob ? new MemFileReader(blob, false) : nullptr;
}

MemFileReader* MemFileReader::CreateFromFile(const String& fileName)
{
    FILE* file = fopen(GetDocumentPath(fileName).c_str(), "rb");
    if (!file)
        return nullptr;
    DataBlob* blob = DataBlob::CreateFromFile(file);
    fclose(file);
    return blob ? new MemFileReader(blob, true) : nullptr;
}

MemFileReader::MemFileReader(DataBlob* blob, bool ownsBlob)
    : m_pBlob(blob), m_Cursor(blob->GetData(), blob->GetSize()), m_bOwnsBlob(ownsBlob)
{
}

MemFileReader::~MemFileReader()
{
    if (m_bOwnsBlob)
        m_pBlob->Release();
}

u32 MemFileReader::Read(void* buffer, u32 count)
{
    return m_Cursor.Read(buffer, count);
}

u32 MemFileReader::Seek(u32 offset, int origin)
{
    return m_Cursor.Seek(offset, origin);
}

template <class T> T MemFileReader::TakeValue(const char* function, int line, const char* condition)
{
    T value;
    m_Cursor.Take(&value, sizeof(value), function, __FILE__, line, condition);
    return value;
}

i8 MemFileReader::ReadChar()
{
    return TakeValue<i8>("ReadChar", __LINE__, "m_nFilePtr <= m_nStreamSize - sizeof( cINT8 )");
}

i32 MemFileReader::ReadInt()
{
    return TakeValue<i32>("ReadInt", __LINE__, "m_nFilePtr <= m_nStreamSize - sizeof( cINT32 )");
}

u32 MemFileReader::ReadUInt()
{
    return TakeValue<u32>("ReadUInt", __LINE__, "m_nFilePtr <= m_nStreamSize - sizeof( cUINT32 )");
}

std::string MemFileReader::ReadUtf8()
{
    return m_Cursor.TakeText("ReadString", __FILE__, __LINE__, "m_nFilePtr <= m_nStreamSize - nLen");
}

String MemFileReader::ReadString()
{
    return String(ReadUtf8());
}

u32 MemFileWriter::Write(const void* data, u32 count)
{
    const u8* bytes = static_cast<const u8*>(data);
    m_Bytes.insert(m_Bytes.end(), bytes, bytes + count);
    return count;
}

void MemFileWriter::WriteChar(u8 value)
{
    m_Bytes.push_back(value);
}

void MemFileWriter::WriteUInt(u32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        m_Bytes.push_back(u8(value >> shift));
}

void MemFileWriter::WriteFloat(float value)
{
    u32 bits;
    memcpy(&bits, &value, sizeof(bits));
    WriteUInt(bits);
}

void MemFileWriter::WriteUtf8(const std::string& text)
{
    WriteUInt(u32(text.size() + 1));
    Write(text.data(), u32(text.size()));
    WriteChar(0);
}

void MemFileWriter::WriteString(const String& text)
{
    WriteUtf8(text);
}

bool MemFileWriter::SaveToFile(const String& fileName, bool text)
{
    FILE* file = fopen(GetDocumentPath(fileName).c_str(), text ? "w" : "wb");
    if (!file)
        return false;
    const bool written = m_Bytes.empty() || fwrite(m_Bytes.data(), 1, m_Bytes.size(), file) == m_Bytes.size();
    const bool closed = fclose(file) == 0;
    return written && closed;
}

} // namespace Utils
