// "LPK2" archive reader. Nothing from the file is trusted: the table and every
// entry's data must lie inside the file before they are read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <new>
#include <vector>

#include "Tier0/Compression/util_Compress.h"
#include "Tier0/FileSystem/vfs_LpkArchive.h"

namespace Vfs {

namespace {

const u32 kHashTableSize = 5 * 256;

// Entry field offsets.
const u32 kHashA = 0;
const u32 kHashB = 4;
const u32 kByte12 = 12;
const u32 kNotAFile = 13;
const u32 kUnpackedSize = 14;
const u32 kStoredSize = 18;
const u32 kTime1 = 22;
const u32 kMd5 = 46;
const u32 kDataOffset = 78;

// Header words.
const u32 kWordMagic = 0;
const u32 kWordDataBound = 2;
const u32 kWordTableOffset = 3;
const u32 kWordEntryCount = 4;

// Deflate cannot expand data more than about 1032 times; an entry that claims
// more is damaged, and its size must not drive an allocation.
const u64 kMaxInflateRatio = 1032;
const u64 kInflateSlack = 1024;

// The MPQ encryption table, the same for every archive.
struct HashTable
{
    u32 values[kHashTableSize];

    HashTable()
    {
        u32 seed = 0x00100001;
        for (u32 column = 0; column < 256; ++column) {
            for (u32 row = 0; row < 5; ++row) {
                seed = (seed * 125 + 3) % 0x2AAAAB;
                const u32 high = seed & 0xFFFF;
                seed = (seed * 125 + 3) % 0x2AAAAB;
                const u32 low = seed & 0xFFFF;
                values[row * 256 + column] = (high << 16) | low;
            }
        }
    }
};

const HashTable& Table()
{
    static const HashTable table;
    return table;
}

u32 ReadU32(const u8* at)
{
    return u32(at[0]) | (u32(at[1]) << 8) | (u32(at[2]) << 16) | (u32(at[3]) << 24);
}

u64 ReadU64(const u8* at)
{
    return u64(ReadU32(at)) | (u64(ReadU32(at + 4)) << 32);
}

// pread until count bytes are in or the file ends; true when all arrived.
bool ReadWhole(int file, void* out, u64 count, u64 offset)
{
    u8* cursor = static_cast<u8*>(out);
    while (count > 0) {
        const ssize_t got = pread(file, cursor, size_t(count), off_t(offset));
        if (got <= 0)
            return false;
        cursor += got;
        count -= u64(got);
        offset += u64(got);
    }
    return true;
}

} // namespace

u32 LpkArchive::HashName(const char* name, u32 type)
{
    const u32* table = Table().values;
    const u32 row = type < 5 ? type : 0;
    u32 hash = 0x7FED7FED;
    u32 seed = 0xEEEEEEEE;
    for (const char* at = name ? name : ""; *at; ++at) {
        const u32 b = u32(toupper(u8(*at)));
        hash = table[row * 256 + (b & 0xFF)] ^ (hash + seed);
        seed = b + hash + seed + (seed << 5) + 3;
    }
    return hash;
}

LpkArchive::LpkArchive()
{
    m_szPath[0] = 0;
    memset(m_Header, 0, sizeof(m_Header));
}

LpkArchive::~LpkArchive()
{
    Close();
}

int LpkArchive::Open(const char* path)
{
    Close();
    const size_t length = path ? strnlen(path, sizeof(m_szPath)) : sizeof(m_szPath);
    if (length >= sizeof(m_szPath))
        return LPK_ERR_OPEN;
    memcpy(m_szPath, path, length + 1);

    m_nFile = open(path, O_RDONLY | O_CLOEXEC);
    if (m_nFile < 0)
        return LPK_ERR_OPEN;
    Table();

    struct stat status;
    if (fstat(m_nFile, &status) != 0 || !S_ISREG(status.st_mode))
        return LPK_ERR_HEADER;
    m_nFileSize = u64(status.st_size);

    u8 header[HEADER_SIZE];
    if (!ReadWhole(m_nFile, header, HEADER_SIZE, 0))
        return LPK_ERR_HEADER;
    for (u32 i = 0; i < 5; ++i)
        m_Header[i] = ReadU32(header + i * 4);
    if (m_Header[kWordMagic] != MAGIC || m_Header[kWordTableOffset] >= m_Header[kWordDataBound])
        return LPK_ERR_HEADER;

    // 64-bit sizes: a count near 2^32 times 82 must not wrap.
    const u64 tableSize = u64(m_Header[kWordEntryCount]) * ENTRY_SIZE;
    if (u64(m_Header[kWordTableOffset]) + tableSize > m_nFileSize)
        return LPK_ERR_TABLE;
    if (tableSize > 0) {
        m_pTable = new (std::nothrow) u8[size_t(tableSize)];
        if (!m_pTable || !ReadWhole(m_nFile, m_pTable, tableSize, m_Header[kWordTableOffset])) {
            delete[] m_pTable;
            m_pTable = nullptr;
            return LPK_ERR_TABLE;
        }
    }
    m_nEntryCount = m_Header[kWordEntryCount];
    return LPK_OK;
}

int LpkArchive::Close()
{
    delete[] m_pTable;
    m_pTable = nullptr;
    m_nEntryCount = 0;
    memset(m_Header, 0, sizeof(m_Header));
    if (m_nFile < 0)
        return LPK_OK;
    const int result = close(m_nFile);
    m_nFile = -1;
    return result == 0 ? LPK_OK : LPK_ERR_OPEN;
}

const u8* LpkArchive::EntryAt(int index) const
{
    return m_pTable + size_t(index) * ENTRY_SIZE;
}

int LpkArchive::FindEntry(const char* name) const
{
    const u32 hashA = HashName(name, HASH_TYPE_A);
    const u32 hashB = HashName(name, HASH_TYPE_B);
    for (u32 i = 0; i < m_nEntryCount; ++i) {
        const u8* entry = EntryAt(int(i));
        if (ReadU32(entry + kHashA) == hashA && ReadU32(entry + kHashB) == hashB)
            return int(i);
    }
    return LPK_ERR_NOT_FOUND;
}

int LpkArchive::CheckEntry(int index) const
{
    if (index < 0 || u32(index) >= m_nEntryCount)
        return LPK_ERR_INDEX;
    const u8* entry = EntryAt(index);
    const u64 offset = ReadU32(entry + kDataOffset);
    const u64 stored = ReadU32(entry + kStoredSize);
    if (offset > m_Header[kWordDataBound] || offset + stored > m_nFileSize)
        return LPK_ERR_REFUSED;
    if (ReadU32(entry + kUnpackedSize) > stored * kMaxInflateRatio + kInflateSlack)
        return LPK_ERR_REFUSED;
    return LPK_OK;
}

i64 LpkArchive::GetEntryValue(int kind, int index) const
{
    const int check = CheckEntry(index);
    if (check != LPK_OK)
        return check;
    const u8* entry = EntryAt(index);
    switch (kind) {
    case INFO_STORED_SIZE: return ReadU32(entry + kStoredSize);
    case INFO_UNPACKED_SIZE: return ReadU32(entry + kUnpackedSize);
    case INFO_HASH_A: return ReadU32(entry + kHashA);
    case INFO_HASH_B: return ReadU32(entry + kHashB);
    case INFO_ENTRY_BYTE12: return entry[kByte12];
    case INFO_NOT_A_FILE: return entry[kNotAFile];
    default: return 0;
    }
}

u64 LpkArchive::GetEntryTime(int kind, int index) const
{
    if (kind < INFO_TIME1 || kind > INFO_TIME3 || CheckEntry(index) != LPK_OK)
        return 0;
    return ReadU64(EntryAt(index) + kTime1 + u32(kind - INFO_TIME1) * 8);
}

Utils::String LpkArchive::GetEntryMd5(int index) const
{
    if (CheckEntry(index) != LPK_OK)
        return Utils::String();
    return Utils::String(reinterpret_cast<const char*>(EntryAt(index) + kMd5), MD5_LENGTH);
}

int LpkArchive::ReadEntry(int index, void* out) const
{
    const i64 unpacked = GetEntryValue(INFO_UNPACKED_SIZE, index);
    if (unpacked < 0)
        return int(unpacked);
    return ReadEntry(index, out, u32(unpacked));
}

int LpkArchive::ReadEntry(int index, void* out, u32 capacity) const
{
    const int check = CheckEntry(index);
    if (check != LPK_OK)
        return check;
    const u8* entry = EntryAt(index);
    const u32 unpacked = ReadU32(entry + kUnpackedSize);
    const u32 stored = ReadU32(entry + kStoredSize);
    if (capacity != unpacked || (unpacked > 0 && !out))
        return LPK_ERR_INFLATE;

    std::vector<u8> packed;
    try {
        packed.resize(stored);
    } catch (const std::bad_alloc&) {
        return LPK_ERR_READ;
    }
    if (!ReadWhole(m_nFile, packed.data(), stored, ReadU32(entry + kDataOffset)))
        return LPK_ERR_READ;

    // Inflate must succeed and fill exactly the recorded size.
    u8 spare = 0;
    u32 length = unpacked;
    if (!Utils::Uncompress(unpacked > 0 ? out : &spare, length, packed.data(), stored) || length != unpacked)
        return LPK_ERR_INFLATE;
    return LPK_OK;
}

} // namespace Vfs
