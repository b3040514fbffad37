#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport/LpkWriter.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Compression/util_MD5.h"
#include "Tier0/FileSystem/vfs_LpkArchive.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"

using Bytes = std::vector<unsigned char>;
using Vfs::LpkArchive;

namespace {

void PutU32(Bytes& bytes, size_t at, u32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = u8(value >> (8 * i));
}

std::string WriteArchive(const Bytes& bytes, const std::string& name = "a.lpk")
{
    const std::string path = TestSupport::BundleFolder() + "/" + name;
    TestSupport::WriteFile(path, bytes);
    return path;
}

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Two files and the list file (entry 2).
Bytes TwoFileArchive()
{
    TestSupport::LpkWriter writer;
    TestSupport::LpkEntry strings;
    strings.name = "core/strings.xml";
    strings.data = Text("<strings/>");
    strings.byte12 = 7;
    strings.time1 = 0x1122334455667788ull;
    strings.time2 = 2;
    strings.time3 = 3;
    writer.AddEntry(strings);
    writer.AddFile("data/monster.dbc", Text("DBCF....."), false);
    return writer.Build();
}

} // namespace

TEST(LpkArchive, NameHashesAreTheMpqStringHashes)
{
    struct Case { const char* name; u32 hashA; u32 hashB; };
    const Case cases[] = {
        {"(listfile)", 0xFD657910u, 0x4E9B98A7u},
        {"(attributes)", 0xD38437CBu, 0x07DFEAECu},
        {"", 0x7FED7FEDu, 0x7FED7FEDu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LpkArchive::HashName(c.name, LpkArchive::HASH_TYPE_A), c.hashA) << c.name;
        EXPECT_EQ(LpkArchive::HashName(c.name, LpkArchive::HASH_TYPE_B), c.hashB) << c.name;
    }
    EXPECT_EQ(LpkArchive::HashName("(listfile)", 0), 0x5F3DE859u);
    EXPECT_EQ(LpkArchive::HashName("CORE/Strings.XML", 1), LpkArchive::HashName("core/strings.xml", 1));
    EXPECT_NE(LpkArchive::HashName("core\\strings.xml", 1), LpkArchive::HashName("core/strings.xml", 1));
}

TEST(LpkArchive, OpenRefusesWhatIsNotAnArchive)
{
    Bytes good = TwoFileArchive();
    Bytes badMagic = good;
    badMagic[3] = '1';
    Bytes boundAtTable = good;
    PutU32(boundAtTable, 8, LpkArchive::HEADER_SIZE);
    Bytes tableBeyondFile = good;
    PutU32(tableBeyondFile, 16, 4);
    Bytes hugeCount = good;
    PutU32(hugeCount, 16, 0xFFFFFFFFu);
    Bytes tableOffsetHigh = good;
    PutU32(tableOffsetHigh, 8, 0xFFFFFFFFu);
    PutU32(tableOffsetHigh, 12, 0xFFFFFF00u);

    struct Case { const char* what; Bytes bytes; int result; };
    const Case cases[] = {
        {"short file", Bytes(good.begin(), good.begin() + 19), LpkArchive::LPK_ERR_HEADER},
        {"empty file", Bytes(), LpkArchive::LPK_ERR_HEADER},
        {"wrong magic", badMagic, LpkArchive::LPK_ERR_HEADER},
        {"table offset equals the data bound", boundAtTable, LpkArchive::LPK_ERR_HEADER},
        {"table runs past the file", tableBeyondFile, LpkArchive::LPK_ERR_TABLE},
        {"count times 82 would wrap", hugeCount, LpkArchive::LPK_ERR_TABLE},
        {"table offset past the file", tableOffsetHigh, LpkArchive::LPK_ERR_TABLE},
        {"good archive", good, LpkArchive::LPK_OK},
    };
    for (const Case& c : cases) {
        LpkArchive archive;
        EXPECT_EQ(archive.Open(WriteArchive(c.bytes).c_str()), c.result) << c.what;
        EXPECT_EQ(archive.Close(), LpkArchive::LPK_OK);
    }
    LpkArchive archive;
    EXPECT_EQ(archive.Open((TestSupport::BundleFolder() + "/missing.lpk").c_str()), LpkArchive::LPK_ERR_OPEN);
    EXPECT_EQ(archive.Open(TestSupport::BundleFolder().c_str()), LpkArchive::LPK_ERR_HEADER) << "a folder";
    EXPECT_EQ(archive.Open(std::string(2000, 'a').c_str()), LpkArchive::LPK_ERR_OPEN) << "path too long";
}

TEST(LpkArchive, FindsNamesWithoutRegardToAsciiCase)
{
    LpkArchive archive;
    ASSERT_EQ(archive.Open(WriteArchive(TwoFileArchive()).c_str()), 0);
    EXPECT_EQ(archive.GetEntryCount(), 3u);
    EXPECT_EQ(archive.FindEntry("core/strings.xml"), 0);
    EXPECT_EQ(archive.FindEntry("CORE/STRINGS.XML"), 0);
    EXPECT_EQ(archive.FindEntry("core\\strings.xml"), LpkArchive::LPK_ERR_NOT_FOUND);
    EXPECT_EQ(archive.FindEntry("data/monster.dbc"), 1);
    EXPECT_EQ(archive.FindEntry("(listfile)"), 2);
    EXPECT_EQ(archive.FindEntry("missing"), LpkArchive::LPK_ERR_NOT_FOUND);
}

TEST(LpkArchive, EmptyTableFindsNothing)
{
    TestSupport::LpkWriter writer;
    writer.OmitListFile();
    Bytes bytes = writer.Build();
    PutU32(bytes, 8, 100); // an empty archive still needs its table below the bound
    LpkArchive archive;
    ASSERT_EQ(archive.Open(WriteArchive(bytes).c_str()), 0);
    EXPECT_EQ(archive.FindEntry("(listfile)"), LpkArchive::LPK_ERR_NOT_FOUND);
    EXPECT_EQ(archive.FindEntry(""), LpkArchive::LPK_ERR_NOT_FOUND);
}

TEST(LpkArchive, EntryValuesByKind)
{
    const Bytes bytes = TwoFileArchive();
    LpkArchive archive;
    ASSERT_EQ(archive.Open(WriteArchive(bytes).c_str()), 0);

    const u32 stored = u32(bytes[LpkArchive::HEADER_SIZE + 18]) | u32(bytes[LpkArchive::HEADER_SIZE + 19]) << 8;
    struct Case { int kind; i64 value; };
    const Case cases[] = {
        {LpkArchive::INFO_STORED_SIZE, stored},
        {LpkArchive::INFO_UNPACKED_SIZE, 10},
        {3, 0},
        {LpkArchive::INFO_HASH_A, LpkArchive::HashName("core/strings.xml", 1)},
        {LpkArchive::INFO_HASH_B, LpkArchive::HashName("core/strings.xml", 2)},
        {LpkArchive::INFO_TIME1, 0},
        {9, 0},
        {LpkArchive::INFO_ENTRY_BYTE12, 7},
        {LpkArchive::INFO_NOT_A_FILE, 0},
        {12, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(archive.GetEntryValue(c.kind, 0), c.value) << "kind " << c.kind;
    for (u32 i = 0; i < archive.GetEntryCount(); ++i)
        EXPECT_EQ(archive.GetEntryValue(3, int(i)), 0);
    EXPECT_EQ(archive.GetEntryValue(1, int(archive.GetEntryCount())), LpkArchive::LPK_ERR_INDEX);
    EXPECT_EQ(archive.GetEntryValue(1, -1), LpkArchive::LPK_ERR_INDEX);

    EXPECT_EQ(archive.GetEntryTime(LpkArchive::INFO_TIME1, 0), 0x1122334455667788ull);
    EXPECT_EQ(archive.GetEntryTime(LpkArchive::INFO_TIME2, 0), 2u);
    EXPECT_EQ(archive.GetEntryTime(LpkArchive::INFO_TIME3, 0), 3u);
    EXPECT_EQ(archive.GetEntryTime(LpkArchive::INFO_UNPACKED_SIZE, 0), 0u);
    EXPECT_EQ(archive.GetEntryTime(LpkArchive::INFO_TIME1, 5), 0u);

    EXPECT_EQ(archive.GetEntryMd5(0), Utils::GetDataMD5("<strings/>", 10));
    EXPECT_EQ(archive.GetEntryMd5(99), "");
}

TEST(LpkArchive, ReadEntryInflatesExactly)
{
    LpkArchive archive;
    ASSERT_EQ(archive.Open(WriteArchive(TwoFileArchive()).c_str()), 0);
    char out[10];
    EXPECT_EQ(archive.ReadEntry(0, out), 0);
    EXPECT_EQ(std::string(out, 10), "<strings/>");
    char stored[9];
    EXPECT_EQ(archive.ReadEntry(1, stored), 0) << "level-0 zlib entries read the same way";
    EXPECT_EQ(std::string(stored, 9), "DBCF.....");
    EXPECT_EQ(archive.ReadEntry(3, out), LpkArchive::LPK_ERR_INDEX);
    EXPECT_EQ(archive.ReadEntry(0, out, 9), LpkArchive::LPK_ERR_INFLATE) << "capacity below the unpacked size";
}

TEST(LpkArchive, DamagedEntriesAreRefused)
{
    const Bytes good = TwoFileArchive();
    const u32 first = LpkArchive::HEADER_SIZE;
    const u32 dataOffset = TestSupport::LpkDataOffset(good, 0);

    Bytes flipped = good;
    flipped[dataOffset + 4] ^= 0x20;
    Bytes truncated(good.begin(), good.begin() + long(TestSupport::LpkDataOffset(good, 2)) + 3);
    Bytes beyondBound = good;
    PutU32(beyondBound, first + 78, u32(good.size()) + 1);
    Bytes storedPastEnd = good;
    PutU32(storedPastEnd, first + 18, 0x7FFFFFFFu);
    Bytes unpackedTooLarge = good;
    PutU32(unpackedTooLarge, first + 14, 11);
    Bytes impossibleRatio = good;
    PutU32(impossibleRatio, first + 14, 0xFFFFFFF0u);
    Bytes unpackedTooSmall = good;
    PutU32(unpackedTooSmall, first + 14, 9);

    struct Case { const char* what; Bytes bytes; int entry; int result; };
    const Case cases[] = {
        {"flipped byte in the compressed data", flipped, 0, LpkArchive::LPK_ERR_INFLATE},
        {"stored bytes cut off by the file's end", truncated, 2, LpkArchive::LPK_ERR_REFUSED},
        {"data offset above the data bound", beyondBound, 0, LpkArchive::LPK_ERR_REFUSED},
        {"stored size past the file's end", storedPastEnd, 0, LpkArchive::LPK_ERR_REFUSED},
        {"unpacked size beyond what deflate can produce", impossibleRatio, 0, LpkArchive::LPK_ERR_REFUSED},
        {"inflates to fewer bytes than recorded", unpackedTooLarge, 0, LpkArchive::LPK_ERR_INFLATE},
        {"inflates to more bytes than recorded", unpackedTooSmall, 0, LpkArchive::LPK_ERR_INFLATE},
    };
    for (const Case& c : cases) {
        LpkArchive archive;
        ASSERT_EQ(archive.Open(WriteArchive(c.bytes).c_str()), 0) << c.what;
        const i64 unpacked = archive.GetEntryValue(LpkArchive::INFO_UNPACKED_SIZE, c.entry);
        std::vector<u8> out(unpacked > 0 ? size_t(unpacked) : 16);
        EXPECT_EQ(archive.ReadEntry(c.entry, out.data()), c.result) << c.what;
    }

    LpkArchive archive;
    ASSERT_EQ(archive.Open(WriteArchive(beyondBound).c_str()), 0);
    EXPECT_EQ(archive.GetEntryValue(LpkArchive::INFO_UNPACKED_SIZE, 0), LpkArchive::LPK_ERR_REFUSED);
    EXPECT_EQ(archive.GetEntryTime(LpkArchive::INFO_TIME1, 0), 0u);
    EXPECT_EQ(archive.GetEntryMd5(0), "");
}

TEST(LpkArchive, ListFileLines)
{
    struct Case { const char* what; std::string text; std::vector<std::string> names; };
    const Case cases[] = {
        {"LF lines", "a.png\nb.png\n", {"a.png", "b.png"}},
        {"CR LF and an empty line end the list", "a.png\r\nb.png\r\n\r\nc.png\r\n", {"a.png", "b.png"}},
        {"no final line break", "a.png\nb.png", {"a.png", "b.png"}},
        {"a one-character line ends the list", "a.png\nx\nc.png\n", {"a.png"}},
        {"two characters are enough", "ab\n", {"ab"}},
        {"empty text", "", {}},
        {"spaces and backslashes are kept", "a b\\c.png\n", {"a b\\c.png"}},
        {"over-long lines are cut at 1023", std::string(1100, 'n') + "\n", {std::string(1023, 'n')}},
    };
    for (const Case& c : cases) {
        std::vector<Utils::String> names;
        Vfs::LpkPackage::ParseListFile(c.text.data(), c.text.size(), names);
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), c.names) << c.what;
    }
}
