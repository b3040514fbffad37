// The table compiler run as the build runs it, and the tables the build made
// from the game's sources.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TestSupport/EngineRoot.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Tier0/Utils/util_MemFile.h"
#include "Vozurur/Services/voz_LevelTable.h"

namespace {

// dbcmake on the source text: its exit status; the table it wrote (parsed) in out.
int MakeTables(const std::string& source, Utils::DBCFile*& out)
{
    out = nullptr;
    const std::string folder = TestSupport::MakeTempFolder("dbcmake");
    TestSupport::WriteFile(folder + "/table.csv", source);
    const std::string command =
        std::string(DBCMAKE_PROGRAM) + " " + folder + "/table.csv " + folder + "/table.dbc > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (TestSupport::FileExists(folder + "/table.dbc")) {
        const std::vector<unsigned char> bytes = TestSupport::ReadFile(folder + "/table.dbc");
        Utils::DataBlob* const blob = Utils::DataBlob::Create(bytes.data(), unsigned(bytes.size()), true);
        Utils::MemFileReader* const reader = Utils::MemFileReader::Create(blob);
        out = Utils::DBCFile::create("table.dbc");
        EXPECT_TRUE(out->parse(reader));
        reader->Release();
        blob->Release();
    }
    TestSupport::RemoveTree(folder);
    return status;
}

TEST(DbcMake, EveryCellTypeReadsBackCellForCell)
{
    Utils::DBCFile* table = nullptr;
    ASSERT_EQ(MakeTables("id,delta,scale,name\n"
                   "u32,i32,f32,str\n"
                   "\n"
                   "4000000000,-7,0.25,sword\r\n"
                   "0x10,2147483647,-1.5,\"a, \"\"quoted\"\" text\"\n"
                   ",,,\n"
                   "010,-2147483648,1e3,sword\n",
                   table),
              0);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->getRecordCount(), 4u);
    ASSERT_EQ(table->getFieldCount(), 4u);
    EXPECT_EQ(table->getFieldDescs()[1].name, "delta");
    EXPECT_EQ(table->findField("name"), 3);

    struct Row
    {
        u32 m_nId;
        i32 m_nDelta;
        float m_fScale;
        const char* m_Name;
    };
    const Row rows[] = {
        {4000000000u, -7, 0.25f, "sword"},
        {16u, 2147483647, -1.5f, "a, \"quoted\" text"},
        {0u, 0, 0.0f, ""},
        {10u, -2147483647 - 1, 1000.0f, "sword"}, // decimal, never octal
    };
    for (u32 i = 0; i < 4; ++i) {
        const Utils::DBCFile::Record record = table->getRecord(i);
        EXPECT_EQ(record.getUInt32(0), rows[i].m_nId) << i;
        EXPECT_EQ(record.getInt32(1), rows[i].m_nDelta) << i;
        EXPECT_EQ(record.getFloat(2), rows[i].m_fScale) << i;
        EXPECT_EQ(record.getString(3), rows[i].m_Name) << i;
    }
    EXPECT_EQ(table->getStringSize(), 3u) << "each text filed once";
    Utils::DBCFile::release(table);
}

TEST(DbcMake, BadSourcesAreRefusedWithoutAnOutput)
{
    const char* const sources[] = {
        "",                                     // no rows
        "a,b\n",                                // no types
        "a,b\nu32,u16\n1,2\n",                  // unknown type
        "a,b\nu32,i32\n1\n",                    // a cell short
        "a,b\nu32,i32\n1,2,3\n",                // a cell over
        "a\nu32\n-1\n",                         // negative u32
        "a\nu32\n4294967296\n",                 // beyond 32 bits
        "a\ni32\n2147483648\n",                 // beyond i32
        "a\ni32\n12x\n",                        // trailing text
        "a\nf32\nnan\n",                        // not finite
        "a\nf32\n1e40\n",                       // beyond f32
        "a\nstr\n\"open\n",                     // unclosed quote
        "a\nstr\n\"closed\"after\n",            // text after a quote
    };
    for (const char* source : sources) {
        Utils::DBCFile* table = nullptr;
        EXPECT_NE(MakeTables(source, table), 0) << source;
        EXPECT_EQ(table, nullptr) << source;
        Utils::DBCFile::release(table);
    }
}

// The build makes a folder's tables in one run: a bad pair fails the run but
// the others are still made, and a dangling source is a usage error.
TEST(DbcMake, SeveralPairsInOneRunAreEachMade)
{
    const std::string folder = TestSupport::MakeTempFolder("dbcmake-pairs");
    TestSupport::WriteFile(folder + "/good.csv", "id\nu32\n7\n");
    TestSupport::WriteFile(folder + "/bad.csv", "id\nu32\n-1\n");
    TestSupport::WriteFile(folder + "/also.csv", "name\nstr\nkey\n");
    const std::string program = std::string(DBCMAKE_PROGRAM);
    const auto run = [&](const std::string& pairs) {
        return std::system((program + pairs + " > /dev/null 2>&1").c_str());
    };
    const auto in = [&](const char* name) { return " " + folder + "/" + name; };
    const auto records = [&](const char* name) {
        const std::vector<unsigned char> bytes = TestSupport::ReadFile(folder + "/" + name);
        Utils::DataBlob* const blob = Utils::DataBlob::Create(bytes.data(), unsigned(bytes.size()), true);
        Utils::MemFileReader* const reader = Utils::MemFileReader::Create(blob);
        Utils::DBCFile* const table = Utils::DBCFile::create(name);
        const u32 count = table->parse(reader) ? table->getRecordCount() : 0u;
        Utils::DBCFile::release(table);
        reader->Release();
        blob->Release();
        return count;
    };

    EXPECT_EQ(run(in("good.csv") + in("good.dbc") + in("also.csv") + in("also.dbc")), 0);
    EXPECT_EQ(records("good.dbc"), 1u);
    EXPECT_EQ(records("also.dbc"), 1u);
    std::remove((folder + "/good.dbc").c_str());
    std::remove((folder + "/also.dbc").c_str());

    EXPECT_NE(run(in("good.csv") + in("good.dbc") + in("bad.csv") + in("bad.dbc") + in("also.csv") + in("also.dbc")), 0);
    EXPECT_FALSE(TestSupport::FileExists(folder + "/bad.dbc"));
    EXPECT_EQ(records("good.dbc"), 1u) << "made before the bad pair";
    EXPECT_EQ(records("also.dbc"), 1u) << "made after the bad pair";

    EXPECT_NE(run(in("good.csv") + in("good.dbc") + in("also.csv")), 0) << "a source without its output";
    TestSupport::RemoveTree(folder);
}

// A write cut short (here by a file-size limit, its signal ignored so the
// write itself fails) fails the run and leaves no cut table for a later build
// to take as made.
TEST(DbcMake, AWriteCutShortLeavesNoOutput)
{
    const std::string folder = TestSupport::MakeTempFolder("dbcmake-cut");
    std::string source = "id\nu32\n";
    for (int row = 0; row < 2000; ++row)
        source += std::to_string(row) + "\n";
    TestSupport::WriteFile(folder + "/big.csv", source);
    const std::string command = "trap '' XFSZ; ulimit -f 2; exec " + std::string(DBCMAKE_PROGRAM) + " " + folder +
                                "/big.csv " + folder + "/big.dbc > /dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(TestSupport::FileExists(folder + "/big.dbc"));
    TestSupport::RemoveTree(folder);
}

// The stage tables the build made from Content/data and Content/data-nm.
TEST(DbcMake, TheShippedMapTablesNameAMapAndAnIdForEveryStage)
{
    TestSupport::ENGINE_ROOT_DESC desc;
    desc.m_bRenderDevice = false;
    TestSupport::EngineRoot root(desc);
    Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
    fileSystem->UnmountAll();
    for (const char* archive : {"/data.lpk", "/data-nm.lpk"})
        ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(std::string(ENGINE_CONTENT_DIR) + archive))));
    EXPECT_EQ(fileSystem->CreateDataReader(Utils::String("data/map.csv")), nullptr) << "sources are not packed";

    Vozurur::LevelTable table;
    for (const Utils::DBCFile* map : {table.stageTable(true), table.stageTable(false)}) {
        ASSERT_EQ(map->getRecordCount(), 49u) << map->getFileName();
        ASSERT_GE(map->getFieldCount(), 10u) << map->getFileName();
        for (u32 row = 0; row < 49; ++row) {
            const Utils::DBCFile::Record record = map->getRecord(row);
            EXPECT_FALSE(record.getString(2).empty()) << map->getFileName() << " row " << row;
            EXPECT_NE(record.getUInt32(4) | record.getUInt32(5) | record.getUInt32(6) |
                          (row % 7 == 6 ? 0u : record.getUInt32(3)),
                      0u)
                << map->getFileName() << " row " << row;
            if (row % 7 == 6) {
                EXPECT_NE(record.getUInt32(3), 0u) << "a first win drops by column 3";
            }
        }
    }
    fileSystem->UnmountAll();
}

} // namespace
