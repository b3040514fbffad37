#include "Tier0/Utils/util_DBCFile.h"

#include <cstring>

#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_MemFile.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Utils/CheckedRead.h"

namespace Utils {

namespace {

// Smallest descriptor: an empty name (its length word) and the type word.
const u64 MIN_FIELD_DESC_SIZE = 8;
// Smallest string: its length word.
const u64 MIN_STRING_SIZE = 4;

} // namespace

DBCFile* DBCFile::create(const String& fileName)
{
    return new DBCFile(fileName);
}

void DBCFile::release(DBCFile* table)
{
    delete table;
}

void DBCFile::clear()
{
    m_recordSize = 0;
    m_recordCount = 0;
    m_fieldCount = 0;
    m_FieldDescs.clear();
    m_Cells.clear();
    m_StringBlock.clear();
    m_Strings.clear();
}

bool DBCFile::load(Vfs::FileSystem* fileSystem)
{
    clear();
    if (!ENGINE_ASSERT(fileSystem))
        return false;
    Vfs::DataStream* stream = fileSystem->CreateDataReader(m_FileName, Vfs::FileSystem::DEFAULT_MODE);
    if (!stream)
        return false;
    bool loaded = false;
    DataBlob* blob = stream->GetDataBlob(0, 0, false);
    if (blob) {
        MemFileReader* reader = MemFileReader::Create(blob);
        loaded = parse(reader);
        reader->Release();
        blob->Release();
    }
    fileSystem->CloseDataReader(stream);
    return loaded;
}

bool DBCFile::parse(MemFileReader* reader)
{
    clear();
    if (!ENGINE_ASSERT(reader))
        return false;

    DBCFileHeader header;
    if (reader->GetRemaining() < sizeof(header)) {
        LogError("Loading table [%s] failed, the file is too short.", m_FileName.c_str());
        return false;
    }
    header.magic = reader->ReadUInt();
    header.version = reader->ReadUInt();
    header.recordCount = reader->ReadUInt();
    header.fieldCount = reader->ReadUInt();
    header.stringBlockSize = reader->ReadUInt();
    header.stringCount = reader->ReadUInt();
    if (header.magic != DBCFileHeader::MAGIC || header.version != DBCFileHeader::VERSION) {
        LogError("Loading table [%s] failed, not a valid table file.", m_FileName.c_str());
        return false;
    }

    // Every count is held against the bytes that are left before anything is allocated.
    const u64 cellCount = u64(header.recordCount) * header.fieldCount;
    bool complete = RemainingHolds(*reader, header.fieldCount, MIN_FIELD_DESC_SIZE);
    std::vector<SFieldDesc> fieldDescs;
    if (complete)
        fieldDescs.resize(header.fieldCount);
    for (SFieldDesc& desc : fieldDescs) {
        if (!ReadCheckedString(*reader, desc.name) || !ReadCheckedUInt(*reader, desc.type)) {
            complete = false;
            break;
        }
    }
    std::vector<u32> cells;
    complete = complete && RemainingHolds(*reader, cellCount, sizeof(u32));
    if (complete && cellCount > 0) {
        cells.resize(size_t(cellCount));
        reader->Read(cells.data(), u32(cellCount * sizeof(u32)));
    }
    std::vector<u8> stringBlock;
    complete = complete && RemainingHolds(*reader, header.stringBlockSize, 1);
    if (complete && header.stringBlockSize > 0) {
        stringBlock.resize(header.stringBlockSize);
        reader->Read(stringBlock.data(), header.stringBlockSize);
    }
    std::vector<String> strings;
    complete = complete && RemainingHolds(*reader, header.stringCount, MIN_STRING_SIZE);
    if (complete)
        strings.resize(header.stringCount);
    for (u32 index = 0; complete && index < header.stringCount; ++index)
        complete = ReadCheckedString(*reader, strings[index]);
    if (!complete) {
        LogError("Loading table [%s] failed, the file is shorter than its header promises.", m_FileName.c_str());
        return false;
    }

    m_recordCount = header.recordCount;
    m_fieldCount = header.fieldCount;
    m_recordSize = 4 * header.fieldCount;
    m_FieldDescs.swap(fieldDescs);
    m_Cells.swap(cells);
    m_StringBlock.swap(stringBlock);
    m_Strings.swap(strings);
    return true;
}

DBCFile::Record DBCFile::getRecordByKey(i32 key, u32 field) const
{
    if (m_recordCount > 0 && !ENGINE_ASSERT_TEXT(field < m_fieldCount, "field < m_file.m_fieldCount"))
        throw NotFound();
    for (Record record = begin(); record != end(); ++record)
        if (record.getUInt32(field) == u32(key))
            return record;
    throw NotFound();
}

int DBCFile::findField(const String& name) const
{
    for (size_t index = 0; index < m_FieldDescs.size(); ++index)
        if (m_FieldDescs[index].name == name)
            return int(index);
    return -1;
}

bool DBCFile::Record::Cell(u32 field, u32& out) const
{
    out = 0;
    // The field count comes from the file: a table with fewer fields than its
    // reader expects is damaged, not a programming error.
    if (!ENGINE_CHECK_DATA(field < m_pFile->m_fieldCount, "field < m_file.m_fieldCount"))
        return false;
    if (!ENGINE_ASSERT_TEXT(m_nRow < m_pFile->m_recordCount, "row < m_file.getRecordCount()"))
        return false;
    out = m_pFile->m_Cells[size_t(m_nRow) * m_pFile->m_fieldCount + field];
    return true;
}

u32 DBCFile::Record::getUInt32(u32 field) const
{
    u32 cell;
    Cell(field, cell);
    return cell;
}

i32 DBCFile::Record::getInt32(u32 field) const
{
    return i32(getUInt32(field));
}

float DBCFile::Record::getFloat(u32 field) const
{
    const u32 cell = getUInt32(field);
    float value;
    memcpy(&value, &cell, sizeof(value));
    return value;
}

const String& DBCFile::Record::getString(u32 field) const
{
    u32 stringOffset;
    if (!Cell(field, stringOffset))
        return String::Empty();
    // The offset is a cell of the file.
    if (!ENGINE_CHECK_DATA(stringOffset < m_pFile->getStringSize(), "stringOffset < m_file.getStringSize()"))
        return String::Empty();
    return m_pFile->m_Strings[stringOffset];
}

} // namespace Utils
