#pragma once
// Little-endian binary reader over a blob and growable binary writer. Strings
// are stored as a u32 length counting the terminating NUL, the bytes, the NUL.
#include <vector>

#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_ReadCursor.h"
#include "Tier0/Utils/util_String.h"

namespace Utils {

class MemFileReader : public RefCount
{
public:
    // Reads the blob without owning it.
    static MemFileReader* Create(DataBlob* blob);
    // The whole documents-folder file; null when it cannot be opened or read.
    static MemFileReader* CreateFromFile(const String& fileName);

    // Copies what is there of count bytes; returns the number copied.
    u32 Read(void* buffer, u32 count);
    // origin 0 from the start, 1 from the position, 2 back from the end; 31 for another origin.
    // The position is not clamped: reads past the end fail their check.
    u32 Seek(u32 offset, int origin);

    // Typed reads report an overrun through the assertion handler (recoverable:
    // the default handler only logs it) and give 0 / "".
    i8 ReadChar();
    i32 ReadInt();
    u32 ReadUInt();
    String ReadString();
    std::string ReadUtf8();

    u32 GetPosition() const { return m_Cursor.Position(); }
    u32 GetSize() const { return m_Cursor.Size(); }
    u32 GetRemaining() const { return m_Cursor.Remaining(); }
    // True once any typed read ran past the end.
    bool HasOverrun() const { return m_Cursor.HasOverrun(); }

private:
    MemFileReader(DataBlob* blob, bool ownsBlob);
    ~MemFileReader() override;
    template <class T> T TakeValue(const char* function, int line, const char* condition);

    DataBlob* m_pBlob;
    ReadCursor m_Cursor;
    bool m_bOwnsBlob;
};

class MemFileWriter : public RefCount
{
public:
    static MemFileWriter* Create() { return new MemFileWriter(); }

    u32 Write(const void* data, u32 count);
    void WriteChar(u8 value);
    void WriteUInt(u32 value);
    void WriteInt(i32 value) { WriteUInt(u32(value)); }
    void WriteFloat(float value);
    void WriteString(const String& text);
    void WriteUtf8(const std::string& text);

    u32 GetSize() const { return u32(m_Bytes.size()); }
    // Null while nothing has been written.
    const u8* GetData() const { return m_Bytes.empty() ? nullptr : m_Bytes.data(); }

    // Writes every byte to the documents-folder file ("w" when text, else "wb").
    // False when the file cannot be opened or a write or the close fails.
    bool SaveToFile(const String& fileName, bool text);

private:
    MemFileWriter() = default;
    std::vector<u8> m_Bytes;
};

} // namespace Utils
