#pragma once
// Low-level reader of "LPK2" packed archives: a 20-byte header, a table of
// 82-byte entries found by two hashes of the name (ASCII case-insensitive), and
// one zlib stream per entry. Result codes are small negative numbers, 0 success.
#include "Tier0/Utils/util_String.h"

namespace Vfs {

class LpkArchive
{
public:
    enum Result : int {
        LPK_OK = 0,
        LPK_ERR_OPEN = -1,       // the file cannot be opened (or closed)
        LPK_ERR_HEADER = -2,     // short header, wrong magic, or table offset not below the data bound
        LPK_ERR_REFUSED = -3,    // the entry's data lies outside the data bound or the file
        LPK_ERR_NOT_FOUND = -4,  // no entry of that name
        LPK_ERR_READ = -5,       // the stored bytes cannot be read whole
        LPK_ERR_INFLATE = -6,    // the stored bytes do not inflate to exactly the unpacked size
        LPK_ERR_INDEX = -8,      // index outside the table
        LPK_ERR_TABLE = -9,      // the table does not fit in the file or cannot be read whole
    };

    // Kinds of GetEntryValue and GetEntryTime.
    enum InfoKind : int {
        INFO_STORED_SIZE = 1,
        INFO_UNPACKED_SIZE = 2,
        INFO_HASH_A = 4,
        INFO_HASH_B = 5,
        INFO_TIME1 = 6,
        INFO_TIME2 = 7,
        INFO_TIME3 = 8,
        INFO_ENTRY_BYTE12 = 10,
        INFO_NOT_A_FILE = 11,
    };

    static const u32 MAGIC = 0x324B504C; // "LPK2"
    static const u32 HEADER_SIZE = 20;
    static const u32 ENTRY_SIZE = 82;
    static const u32 MD5_LENGTH = 32;
    static const u32 HASH_TYPE_A = 1;
    static const u32 HASH_TYPE_B = 2;

    LpkArchive();
    ~LpkArchive(); // closes the file when still open
    LpkArchive(const LpkArchive&) = delete;
    LpkArchive& operator=(const LpkArchive&) = delete;

    int Open(const char* path);
    int Close();

    // Index of the first entry whose two hashes match the name's, or LPK_ERR_NOT_FOUND.
    int FindEntry(const char* name) const;
    // A field of the entry (0 for kinds without one), or LPK_ERR_INDEX / LPK_ERR_REFUSED.
    i64 GetEntryValue(int kind, int index) const;
    // Time field 1 to 3 (kinds 6 to 8); 0 for other kinds, a bad index or a refused entry.
    u64 GetEntryTime(int kind, int index) const;
    // The 32 MD5 characters of the entry; empty for a bad index or a refused entry.
    Utils::String GetEntryMd5(int index) const;
    // Inflates the entry into out, which holds at least its unpacked size.
    int ReadEntry(int index, void* out) const;
    // Same with the caller's capacity; refused when it is not the unpacked size.
    int ReadEntry(int index, void* out, u32 capacity) const;

    u32 GetEntryCount() const { return m_nEntryCount; }
    bool IsOpen() const { return m_nFile >= 0; }
    const char* GetPath() const { return m_szPath; }

    // The name hash of the given type (the MPQ string hash); "" hashes to 0x7FED7FED.
    static u32 HashName(const char* name, u32 type);

private:
    const u8* EntryAt(int index) const;
    // LPK_OK when the index is in the table and the data lies inside the bounds.
    int CheckEntry(int index) const;

    char m_szPath[1024];
    int m_nFile = -1;
    u64 m_nFileSize = 0;
    u32 m_Header[5];
    u32 m_nEntryCount = 0;
    u8* m_pTable = nullptr;
};

} // namespace Vfs
