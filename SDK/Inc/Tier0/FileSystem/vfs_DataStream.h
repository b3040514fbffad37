#pragma once
// One content file opened through the file system: the whole file in one owned
// buffer, read with typed little-endian reads that check every read against
// the bytes that remain.
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_ReadCursor.h"
#include "Tier0/Utils/util_String.h"

namespace Vfs {

class DataStream
{
public:
    // Null when data is null or size is 0 (the caller keeps the buffer then);
    // otherwise the stream takes over the buffer (allocated with new[]).
    static DataStream* Create(const Utils::String& name, u8* data, u32 size);
    ~DataStream();
    DataStream(const DataStream&) = delete;
    DataStream& operator=(const DataStream&) = delete;

    u32 Read(void* buffer, u32 count);
    // origin 0 from the start, 1 from the position, 2 back from the end; 31 otherwise.
    u32 Seek(u32 offset, int origin);
    // Null when offset >= size; length 0 means to the end; cut at the end.
    // Without copy the blob points into this stream and lives only as long as it.
    Utils::DataBlob* GetDataBlob(u32 offset, u32 length, bool copy);

    // Typed reads: an overrun is reported through the assertion handler as a
    // recoverable check (logged, the program goes on) and the read gives 0 (or "")
    // without moving past the end; HasOverrun() then tells the loader to refuse the file.
    bool ReadBool();
    i8 ReadChar();
    u8 ReadUChar();
    i16 ReadShort();
    u16 ReadUShort();
    i32 ReadInt();
    u32 ReadUInt();
    i64 ReadInt64();
    u64 ReadUInt64();
    float ReadFloat();
    double ReadDouble();
    Utils::String ReadString();
    std::string ReadUtf8();

    const Utils::String& GetName() const { return m_Name; }
    const u8* GetData() const { return m_pData; }
    u32 GetSize() const { return m_Cursor.Size(); }
    u32 GetPosition() const { return m_Cursor.Position(); }
    u32 GetRemaining() const { return m_Cursor.Remaining(); }
    bool IsEOF() const { return m_Cursor.Remaining() == 0; }
    // True once any typed read ran past the end; loaders refuse the file then.
    bool HasOverrun() const { return m_Cursor.HasOverrun(); }

private:
    DataStream(const Utils::String& name, u8* data, u32 size);
    template <class T> T TakeValue(const char* function, int line, const char* condition);

    Utils::String m_Name;
    u8* m_pData;
    Utils::ReadCursor m_Cursor;
};

} // namespace Vfs
