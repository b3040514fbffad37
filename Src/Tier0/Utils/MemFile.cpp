#include "Tier0/util_MemFile.h"

#include <cstdio>
#include <cstring>

#include "Tier0/util_Debug.h"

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
    : m_pBlob(blob), m_pData(blob->GetData()), m_nStreamSize(blob->GetSize()), m_bOwnsBlob(ownsBlob)
{
}

MemFileReader::~MemFileReader()
{
    if (m_bOwnsBlob)
        m_pBlob->Release();
}

u32 MemFileReader::Read(void* buffer, u32 count)
{
    const u32 n = count < GetRemaining() ? count : GetRemaining();
    if (n > 0)
        memcpy(buffer, m_pData + m_nFilePtr, n);
    m_nFilePtr += n;
    return n;
}

u32 MemFileReader::Seek(u32 offset, int origin)
{
    switch (origin) {
    case 0: m_nFilePtr = offset; return RESULT_OK;
    case 1: m_nFilePtr += offset; return RESULT_OK;
    case 2: m_nFilePtr = m_nStreamSize - offset; return RESULT_OK;
    default: return RESULT_FAIL;
    }
}

// The position may lie past the end after a Seek, so the check is written
// without unsigned underflow; the report keeps the classic condition text.
bool MemFileReader::Take(void* out, u32 size, const char* function, const char* condition)
{
    const bool fits = m_nFilePtr <= m_nStreamSize && size <= m_nStreamSize - m_nFilePtr;
    if (!fits) {
        m_bOverrun = true;
        ReportDataCheck(function, __FILE__, __LINE__, condition);
        memset(out, 0, size);
        return false;
    }
    memcpy(out, m_pData + m_nFilePtr, size);
    m_nFilePtr += size;
    return true;
}

i8 MemFileReader::ReadChar()
{
    i8 value;
    Take(&value, sizeof(value), "ReadChar", "m_nFilePtr <= m_nStreamSize - sizeof( cINT8 )");
    return value;
}

i32 MemFileReader::ReadInt()
{
    i32 value;
    Take(&value, sizeof(value), "ReadInt", "m_nFilePtr <= m_nStreamSize - sizeof( cINT32 )");
    return value;
}

u32 MemFileReader::ReadUInt()
{
    u32 value;
    Take(&value, sizeof(value), "ReadUInt", "m_nFilePtr <= m_nStreamSize - sizeof( cUINT32 )");
    return value;
}

std::string MemFileReader::ReadUtf8()
{
    const i32 length = ReadInt();
    if (m_bOverrun)
        return std::string();
    const bool fits = length >= 0 && m_nFilePtr <= m_nStreamSize && u32(length) <= m_nStreamSize - m_nFilePtr;
    if (!fits) {
        m_bOverrun = true;
        ReportDataCheck("ReadString", __FILE__, __LINE__, "m_nFilePtr <= m_nStreamSize - nLen");
        return std::string();
    }
    const char* text = reinterpret_cast<const char*>(m_pData + m_nFilePtr);
    m_nFilePtr += u32(length);
    return std::string(text, strnlen(text, size_t(length)));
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
