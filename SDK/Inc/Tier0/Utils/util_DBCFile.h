#pragma once
// Read-only "DBCF" tables: a grid of 32-bit cells, a fixed number of fields per
// record, each cell read as the caller decides (unsigned, signed, float, or an
// index into the table's string list).
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace Vfs {
class FileSystem;
}

namespace Utils {

class MemFileReader;

// What a table file starts with. The field descriptors follow (field count ×
// name string, type u32), then the cells (record count × field count × 4 bytes),
// the raw string block and the string list.
struct DBCFileHeader
{
    u32 magic;           // "DBCF"
    u32 version;         // DBCFileHeader::VERSION; other versions are refused
    u32 recordCount;     // rows
    u32 fieldCount;      // cells per row; a record is 4 × fieldCount bytes
    u32 stringBlockSize; // bytes of the raw string block
    u32 stringCount;     // entries of the string list

    static const u32 MAGIC = MakeFourCC('D', 'B', 'C', 'F');
    static const u32 VERSION = 0x10001;
};

class DBCFile
{
public:
    class Exception
    {
    public:
        explicit Exception(const String& message) : m_Message(message) {}
        virtual ~Exception() = default;
        const String& getMessage() const { return m_Message; }

    private:
        String m_Message;
    };

    class NotFound : public Exception
    {
    public:
        NotFound() : Exception("Key was not found") {}
    };

    struct SFieldDesc
    {
        String name; // column name (the language table names them by language code)
        u32 type;    // stored with the column, never consulted
    };

    // A row handle; also the iterator from begin() to end().
    class Record
    {
    public:
        // A field or row outside the table is a programming error: it is
        // reported and the read gives 0 (the empty string).
        u32 getUInt32(u32 field) const;
        i32 getInt32(u32 field) const;
        float getFloat(u32 field) const;
        // The string-list entry whose index is the cell's value.
        const String& getString(u32 field) const;

        u32 getIndex() const { return m_nRow; }
        Record& operator++() { ++m_nRow; return *this; }
        bool operator==(const Record& other) const { return m_pFile == other.m_pFile && m_nRow == other.m_nRow; }
        bool operator!=(const Record& other) const { return !(*this == other); }

    private:
        friend class DBCFile;
        Record(const DBCFile* file, u32 row) : m_pFile(file), m_nRow(row) {}
        bool Cell(u32 field, u32& out) const;

        const DBCFile* m_pFile;
        u32 m_nRow;
    };
    typedef Record Iterator;

    // A new empty table for the file name; nothing is read yet.
    static DBCFile* create(const String& fileName);
    // Null is ignored.
    static void release(DBCFile* table);

    // Reads the whole file through the file system and parses it. False when the
    // file is missing or refused; the table is empty then.
    bool load(Vfs::FileSystem* fileSystem);
    // False (logged) on a wrong magic or version, and on a file shorter than its
    // counts promise; the table is empty then.
    bool parse(MemFileReader* reader);

    // The caller keeps the index below getRecordCount().
    Record getRecord(u32 index) const { return Record(this, index); }
    Record begin() const { return Record(this, 0); }
    Record end() const { return Record(this, m_recordCount); }
    // The first row whose cell in the field equals the key bit for bit (-1 matches
    // 0xFFFFFFFF). Throws NotFound when no row does.
    Record getRecordByKey(i32 key, u32 field = 0) const;

    const String& getFileName() const { return m_FileName; }
    u32 getRecordCount() const { return m_recordCount; }
    u32 getFieldCount() const { return m_fieldCount; }
    u32 getRecordSize() const { return m_recordSize; }
    const std::vector<SFieldDesc>& getFieldDescs() const { return m_FieldDescs; }
    // The index of the first field of that name, -1 when there is none.
    int findField(const String& name) const;
    // Number of strings in the string list.
    u32 getStringSize() const { return u32(m_Strings.size()); }
    u32 getStringBlockSize() const { return u32(m_StringBlock.size()); }

private:
    explicit DBCFile(const String& fileName) : m_FileName(fileName) {}
    void clear();

    String m_FileName;
    u32 m_recordSize = 0;
    u32 m_recordCount = 0;
    u32 m_fieldCount = 0;
    std::vector<SFieldDesc> m_FieldDescs;
    std::vector<u32> m_Cells;       // record after record
    std::vector<u8> m_StringBlock;  // kept, not used by the accessors
    std::vector<String> m_Strings;
};

} // namespace Utils
