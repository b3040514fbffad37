#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport/AssertRecorder.h"
#include "TestSupport/DbcWriter.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/LpkWriter.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Tier0/Utils/util_MemFile.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"

using Bytes = std::vector<unsigned char>;
using TestSupport::DbcWriter;

namespace {

// A monster-like table: id, name, a signed and a float column.
Bytes MonsterTable()
{
    return DbcWriter({"id", "name", "delta", "speed"})
        .AddRow({1, "slime", -5, 1.5f})
        .AddRow({0xFFFFFFFFu, "ghost", 7, 0.25f})
        .AddRow({3, "bat", 0, -2.0f})
        .AddRow({3, "second bat", 1, 0.0f})
        .Bytes();
}

// Parses the bytes as they come out of a stream of the file system.
class ParsedTable
{
public:
    explicit ParsedTable(const Bytes& bytes) : m_pTable(Utils::DBCFile::create("data/test.dbc"))
    {
        if (bytes.empty()) {
            // A stream is never empty; the reader of an empty file is.
            Utils::DataBlob* blob = Utils::DataBlob::Create(0);
            Parse(blob);
            blob->Release();
            return;
        }
        u8* data = new u8[bytes.size()];
        memcpy(data, bytes.data(), bytes.size());
        Vfs::DataStream* stream = Vfs::DataStream::Create("data/test.dbc", data, u32(bytes.size()));
        Utils::DataBlob* blob = stream->GetDataBlob(0, 0, false);
        Parse(blob);
        blob->Release();
        delete stream;
    }
    ~ParsedTable() { Utils::DBCFile::release(m_pTable); }
    bool parsed() const { return m_bParsed; }
    Utils::DBCFile* operator->() const { return m_pTable; }
    const Utils::DBCFile& table() const { return *m_pTable; }

private:
    void Parse(Utils::DataBlob* blob)
    {
        Utils::MemFileReader* reader = Utils::MemFileReader::Create(blob);
        m_bParsed = m_pTable->parse(reader);
        reader->Release();
    }

    Utils::DBCFile* m_pTable;
    bool m_bParsed = false;
};

void ExpectEmpty(const Utils::DBCFile& table)
{
    EXPECT_EQ(table.getRecordCount(), 0u);
    EXPECT_EQ(table.getFieldCount(), 0u);
    EXPECT_EQ(table.getStringSize(), 0u);
    EXPECT_TRUE(table.begin() == table.end());
}

} // namespace

TEST(DBCFile, RowsByIndexAndEveryCellKind)
{
    ParsedTable table(MonsterTable());
    ASSERT_TRUE(table.parsed());
    EXPECT_EQ(table->getRecordCount(), 4u);
    EXPECT_EQ(table->getFieldCount(), 4u);
    EXPECT_EQ(table->getRecordSize(), 16u);
    EXPECT_EQ(table->getStringSize(), 4u);
    EXPECT_EQ(table->findField("name"), 1);
    EXPECT_EQ(table->findField("speed"), 3);
    EXPECT_EQ(table->findField("nope"), -1);

    const Utils::DBCFile::Record slime = table->getRecord(0);
    EXPECT_EQ(slime.getUInt32(0), 1u);
    EXPECT_EQ(slime.getString(1), "slime");
    EXPECT_EQ(slime.getInt32(2), -5);
    EXPECT_EQ(slime.getUInt32(2), 0xFFFFFFFBu);
    EXPECT_FLOAT_EQ(slime.getFloat(3), 1.5f);
    EXPECT_EQ(table->getRecord(1).getInt32(0), -1);
    EXPECT_FLOAT_EQ(table->getRecord(2).getFloat(3), -2.0f);

    std::vector<std::string> names;
    for (Utils::DBCFile::Iterator it = table->begin(); it != table->end(); ++it)
        names.push_back(it.getString(1));
    EXPECT_EQ(names, std::vector<std::string>({"slime", "ghost", "bat", "second bat"}));
}

TEST(DBCFile, RowsByKey)
{
    ParsedTable table(MonsterTable());
    ASSERT_TRUE(table.parsed());
    const struct { i32 key; u32 field; const char* name; } cases[] = {
        {1, 0, "slime"},
        {-1, 0, "ghost"},  // the whole cell is compared: -1 is 0xFFFFFFFF
        {3, 0, "bat"},     // the first of two rows with the key
        {-5, 2, "slime"},  // another field
        {7, 2, "ghost"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table->getRecordByKey(c.key, c.field).getString(1), c.name) << c.key;

    EXPECT_THROW(table->getRecordByKey(2), Utils::DBCFile::NotFound);
    try {
        table->getRecordByKey(99);
        ADD_FAILURE() << "no exception";
    } catch (const Utils::DBCFile::Exception& error) {
        EXPECT_EQ(error.getMessage(), "Key was not found");
    }
}

TEST(DBCFile, EmptyAndStringlessTablesLoad)
{
    ParsedTable empty(DbcWriter({"id", "name"}).Bytes());
    ASSERT_TRUE(empty.parsed());
    EXPECT_TRUE(empty->begin() == empty->end());
    EXPECT_THROW(empty->getRecordByKey(0), Utils::DBCFile::NotFound);

    ParsedTable numbers(DbcWriter({"id", "value"}).AddRow({1, 10}).AddRow({2, 20}).Bytes());
    ASSERT_TRUE(numbers.parsed());
    EXPECT_EQ(numbers->getStringSize(), 0u);
    EXPECT_EQ(numbers->getStringBlockSize(), 0u);
    EXPECT_EQ(numbers->getRecordByKey(2).getUInt32(1), 20u);

    // A number cell read as a string is an index outside the (empty) list.
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(numbers->getRecord(0).getString(1), "");
    EXPECT_TRUE(asserts.sawDataCheck("stringOffset < m_file.getStringSize()"))
        << "a bad string cell is a damaged file: logged, never a stop";
}

TEST(DBCFile, OutOfRangeReadsAreReportedAndGiveZero)
{
    ParsedTable table(MonsterTable());
    ASSERT_TRUE(table.parsed());
    TestSupport::AssertRecorder asserts;

    EXPECT_EQ(table->getRecord(0).getUInt32(4), 0u);
    EXPECT_EQ(table->getRecord(0).getString(9), "");
    EXPECT_TRUE(asserts.sawDataCheck("field < m_file.m_fieldCount"))
        << "a table with fewer fields than its reader expects is damaged: logged, never a stop";
    asserts.clear();

    EXPECT_EQ(table->getRecord(4).getUInt32(0), 0u);  // one past the last row
    EXPECT_EQ(table->end().getInt32(0), 0);
    EXPECT_TRUE(asserts.saw("row < m_file.getRecordCount()"));
    asserts.clear();

    EXPECT_THROW(table->getRecordByKey(1, 4), Utils::DBCFile::NotFound);
    EXPECT_TRUE(asserts.saw("field < m_file.m_fieldCount"));
}

TEST(DBCFile, WrongMagicOrVersionIsRefused)
{
    Bytes badMagic = MonsterTable();
    badMagic[0] = 'X';
    Bytes badVersion = MonsterTable();
    TestSupport::PatchU32(badVersion, DbcWriter::VERSION_OFFSET, 0x10002);
    for (const Bytes& bytes : {badMagic, badVersion}) {
        TestSupport::LogCapture log;
        ParsedTable table(bytes);
        EXPECT_FALSE(table.parsed());
        ExpectEmpty(table.table());
        EXPECT_TRUE(log.has("Loading table [data/test.dbc] failed, not a valid table file."));
    }
}

TEST(DBCFile, ShortTablesAreRefusedAtEveryCut)
{
    const Bytes whole = MonsterTable();
    TestSupport::LogCapture log;
    for (size_t size = 0; size < whole.size(); ++size) {
        ParsedTable table(Bytes(whole.begin(), whole.begin() + long(size)));
        EXPECT_FALSE(table.parsed()) << size;
        ExpectEmpty(table.table());
    }
    EXPECT_TRUE(log.has("Loading table [data/test.dbc] failed, the file is shorter than its header promises."));
}

TEST(DBCFile, OversizedCountsAreRefusedBeforeAllocating)
{
    const struct { size_t offset; u32 value; } cases[] = {
        {DbcWriter::RECORD_COUNT_OFFSET, 0x40000000},
        {DbcWriter::FIELD_COUNT_OFFSET, 0xFFFFFFFF},
        {DbcWriter::STRING_BLOCK_SIZE_OFFSET, 0xFFFFFFF0},
        {DbcWriter::STRING_COUNT_OFFSET, 0x7FFFFFFF},
    };
    for (const auto& c : cases) {
        Bytes bytes = MonsterTable();
        TestSupport::PatchU32(bytes, c.offset, c.value);
        ParsedTable table(bytes);
        EXPECT_FALSE(table.parsed()) << c.offset;
        ExpectEmpty(table.table());
    }
    // Records × fields overflows 32 bits (0x10000 × 0x10004 cells of 4 bytes).
    Bytes overflow = DbcWriter(std::vector<std::string>()).Bytes();
    TestSupport::PatchU32(overflow, DbcWriter::RECORD_COUNT_OFFSET, 0x10000);
    TestSupport::PatchU32(overflow, DbcWriter::FIELD_COUNT_OFFSET, 0x10004);
    ParsedTable table(overflow);
    EXPECT_FALSE(table.parsed());
}

class DBCFileLoad : public testing::Test
{
protected:
    void TearDown() override { Vfs::FileSystem::getInstance()->Shutdown(); }
};

TEST_F(DBCFileLoad, ThroughTheFileSystem)
{
    const Bytes whole = MonsterTable();
    TestSupport::MountTestFiles(std::map<std::string, Bytes>{
        {"data/monster.dbc", whole},
        {"data/old.dbc", DbcWriter({"id"}).SetVersion(0x10002).AddRow({1}).Bytes()},
        {"data/short.dbc", Bytes(whole.begin(), whole.end() - 3)},
    });
    Vfs::FileSystem* fileSystem = Vfs::FileSystem::getInstance();

    Utils::DBCFile* table = Utils::DBCFile::create("data/monster.dbc");
    EXPECT_EQ(table->getFileName(), "data/monster.dbc");
    ASSERT_TRUE(table->load(fileSystem));
    EXPECT_EQ(table->getRecordByKey(-1).getString(1), "ghost");
    EXPECT_FALSE(fileSystem->IsStreamOpen("data/monster.dbc"));
    Utils::DBCFile::release(table);

    TestSupport::LogCapture log;
    for (const char* name : {"data/old.dbc", "data/short.dbc", "data/missing.dbc"}) {
        Utils::DBCFile* refused = Utils::DBCFile::create(name);
        EXPECT_FALSE(refused->load(fileSystem)) << name;
        EXPECT_EQ(refused->getRecordCount(), 0u) << name;
        EXPECT_FALSE(fileSystem->IsStreamOpen(name)) << name;
        Utils::DBCFile::release(refused);
    }
    Utils::DBCFile::release(nullptr);
}

TEST_F(DBCFileLoad, AFailedReloadEmptiesTheTable)
{
    TestSupport::MountTestFiles(std::map<std::string, Bytes>{{"data/t.dbc", MonsterTable()}});
    Utils::DBCFile* table = Utils::DBCFile::create("data/t.dbc");
    ASSERT_TRUE(table->load(Vfs::FileSystem::getInstance()));
    Vfs::FileSystem::getInstance()->Shutdown();
    EXPECT_FALSE(table->load(Vfs::FileSystem::getInstance()));
    ExpectEmpty(*table);
    Utils::DBCFile::release(table);
}
