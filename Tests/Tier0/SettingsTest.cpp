#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport/LogCapture.h"
#include "TestSupport/SetfFile.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Settings.h"

using Bytes = std::vector<unsigned char>;
using Entries = Utils::Settings::EntryMap;

namespace {

const char* const FILE_NAME = "vozurur.dat";

std::string FilePath()
{
    return TestSupport::DocumentsFolder() + "/" + FILE_NAME;
}

// A fresh store on the test's settings file.
class Store : public Utils::Settings
{
public:
    Store() { setFileName(FILE_NAME); }
};

Entries Sample()
{
    return Entries{{"gold", "120"}, {"hero", "knight"}, {"stars", "3"}};
}

// Replaces the store's entries through the plain XML form, without a file.
void Fill(Utils::Settings& store, const Entries& entries)
{
    std::string xml = "<settings>";
    for (const auto& entry : entries)
        xml += "<" + entry.first + ">" + entry.second + "</" + entry.first + ">";
    xml += "</settings>";
    Utils::DataBlob* blob = Utils::DataBlob::Create(xml.data(), unsigned(xml.size()), true);
    ASSERT_EQ(store.LoadFromBlob(blob), 0u);
    blob->Release();
    ASSERT_EQ(store.GetEntries(), entries);
}

u32 Word(const Bytes& bytes, size_t offset)
{
    return u32(bytes[offset]) | u32(bytes[offset + 1]) << 8 | u32(bytes[offset + 2]) << 16 | u32(bytes[offset + 3]) << 24;
}

Bytes Patched(Bytes bytes, size_t offset, u32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes[offset + size_t(shift / 8)] = u8(value >> shift);
    return bytes;
}

// Runs the body in a child process and answers its exit code (-1 when it did
// not exit normally).
template <class Body> int RunInChild(Body body)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Saves the sample, puts the changed entries in memory and saves again in a
// child once the restriction has taken the means away; 0 when that second save
// failed with the message (1: it did not fail, 2: another message, 3: the
// restriction could not be set up).
template <class Restriction> int FailedSaveInChild(const Entries& changed, Restriction restriction, const char* message)
{
    Store store;
    Fill(store, Sample());
    if (store.Save() != 0u)
        return -2;
    Fill(store, changed);
    return RunInChild([&] {
        if (!restriction())
            return 3;
        TestSupport::LogCapture log;
        if (store.Save() != 31u)
            return 1;
        return log.has(message) ? 0 : 2;
    });
}

void ExpectTheSampleStillLoads()
{
    Store fresh;
    ASSERT_EQ(fresh.Load(), 0u);
    EXPECT_EQ(fresh.GetEntries(), Sample());
    EXPECT_FALSE(TestSupport::FileExists(FilePath() + ".tmp"));
}

// Enough entries that one save takes a good while.
Entries LargeStore(int generation)
{
    Entries entries;
    u32 state = 12345u + u32(generation);
    for (int index = 0; index < 20000; ++index) {
        state = state * 1664525u + 1013904223u;
        entries[Utils::String::Format("key%05d", index)] = Utils::String::Format("%d-%08x%08x", generation, state, ~state);
    }
    return entries;
}

} // namespace

TEST(Settings, TypedValuesSurviveSaveAndLoad)
{
    Store store;
    store.SetBool("sound", true);
    store.SetBool("music", false);
    store.SetInt("level", -42);
    store.SetUInt("gold", 3000000000u);
    store.SetInt64("time", -9000000000LL);
    store.SetInt64("big", 0x7FFFFFFFFFFFFFFFLL);
    ASSERT_EQ(store.Save(), 0u);
    EXPECT_FALSE(TestSupport::FileExists(FilePath() + ".tmp"));

    Store fresh;
    ASSERT_EQ(fresh.Load(), 0u);
    EXPECT_EQ(fresh.GetEntries(), store.GetEntries());
    EXPECT_TRUE(fresh.GetBool("sound", false));
    EXPECT_FALSE(fresh.GetBool("music", true));
    EXPECT_EQ(fresh.GetInt("level", 0), -42);
    EXPECT_EQ(fresh.GetUInt("gold", 0), 3000000000u);
    EXPECT_EQ(fresh.GetInt64("time", 0), -9000000000LL);
    EXPECT_EQ(fresh.GetUInt64("big", 0), 0x7FFFFFFFFFFFFFFFull);
    EXPECT_TRUE(fresh.HasKey("gold"));
    EXPECT_FALSE(fresh.HasKey("silver"));

    // The file itself, read apart from the store: current version, values as text
    // (the unsigned as the signed number with its bits), each with its check.
    std::vector<TestSupport::SetfEntry> entries;
    ASSERT_TRUE(TestSupport::ReadSetfEntries(TestSupport::ReadFile(FilePath()), entries));
    Entries inFile;
    for (const TestSupport::SetfEntry& entry : entries) {
        EXPECT_EQ(entry.check, TestSupport::SetfCheck(entry.value)) << entry.key;
        inFile[entry.key] = entry.value;
    }
    EXPECT_EQ(inFile, (Entries{{"big", "9223372036854775807"}, {"gold", "-1294967296"}, {"level", "-42"},
                               {"music", "0"}, {"sound", "1"}, {"time", "-9000000000"}}));
}

TEST(Settings, GettersFallBackToTheDefault)
{
    Store store;
    Fill(store, Entries{{"two", "2"}, {"zero", "0"}, {"mixed", "12abc"}, {"empty", ""}, {"neg", "-1"}});
    const struct { const char* key; bool asBool; i32 asInt; u32 asUInt; } cases[] = {
        {"two", true, 2, 2},
        {"zero", false, 0, 0},
        {"mixed", true, 77, 77},          // trailing text: default
        {"empty", true, 77, 77},          // empty text: default
        {"absent", true, 77, 77},
        {"neg", true, -1, 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store.GetBool(c.key, true), c.asBool) << c.key;
        EXPECT_EQ(store.GetInt(c.key, 77), c.asInt) << c.key;
        EXPECT_EQ(store.GetUInt(c.key, 77), c.asUInt) << c.key;
        EXPECT_EQ(store.GetInt64(c.key, 77), c.asInt == 77 ? 77 : c.asInt) << c.key;
    }
}

TEST(Settings, EntriesLoadInAnyOrderAndEditedValuesAreDropped)
{
    TestSupport::SetfEntry edited = TestSupport::MakeSetfEntry("gold", "120");
    edited.value = "999999";  // changed behind its check value
    TestSupport::WriteFile(FilePath(), TestSupport::WriteSetfEntries({
                                           TestSupport::MakeSetfEntry("stars", "3"),
                                           edited,
                                           TestSupport::MakeSetfEntry("hero", "knight"),
                                           TestSupport::MakeSetfEntry("hero", "second"),  // the first wins
                                           TestSupport::MakeSetfEntry("empty", ""),
                                       }));
    Store store;
    ASSERT_EQ(store.Load(), 0u);
    EXPECT_EQ(store.GetEntries(), (Entries{{"empty", ""}, {"hero", "knight"}, {"stars", "3"}}));
    EXPECT_EQ(store.GetInt("gold", 5), 5);
}

TEST(Settings, OlderFormsLoad)
{
    const std::string xml = "<?xml version=\"1.0\"?><root><gold>120</gold><hero>knight</hero>"
                            "<gold>7</gold><stars>3</stars><empty/></root>";
    const Entries expected{{"empty", ""}, {"gold", "120"}, {"hero", "knight"}, {"stars", "3"}};
    const struct { const char* form; Bytes bytes; } cases[] = {
        {"SETF 0x10000001", TestSupport::WriteSetfXml(TestSupport::SETF_VERSION_XML_1, xml)},
        {"SETF 0x10000002", TestSupport::WriteSetfXml(TestSupport::SETF_VERSION_XML_2, xml)},
        {"plain XML", Bytes(xml.begin(), xml.end())},
    };
    for (const auto& c : cases) {
        TestSupport::WriteFile(FilePath(), c.bytes);
        Store store;
        store.SetInt("stale", 1);
        EXPECT_EQ(store.Load(), 0u) << c.form;
        EXPECT_EQ(store.GetEntries(), expected) << c.form;
    }
}

TEST(Settings, AnEmptyStoreWritesOnlyTheCount)
{
    Store store;
    ASSERT_EQ(store.Save(), 0u);
    std::vector<TestSupport::SetfEntry> entries;
    EXPECT_TRUE(TestSupport::ReadSetfEntries(TestSupport::ReadFile(FilePath()), entries));
    EXPECT_TRUE(entries.empty());

    Store loaded;
    loaded.SetInt("stale", 1);
    EXPECT_EQ(loaded.Load(), 0u);
    EXPECT_TRUE(loaded.GetEntries().empty());
}

TEST(Settings, DamagedFilesFailAndKeepTheEntries)
{
    Store source;
    Fill(source, Sample());
    ASSERT_EQ(source.Save(), 0u);
    const Bytes whole = TestSupport::ReadFile(FilePath());
    const u32 rawSize = Word(whole, 8);

    std::vector<std::pair<std::string, Bytes>> cases;
    for (const size_t size : {size_t(0), size_t(3), size_t(6), size_t(8), size_t(12), size_t(16), whole.size() / 2,
                              whole.size() - 1})
        cases.emplace_back("cut at " + std::to_string(size), Bytes(whole.begin(), whole.begin() + long(size)));
    cases.emplace_back("raw size huge", Patched(whole, 8, 0xFFFFFFFF));
    cases.emplace_back("raw size one short", Patched(whole, 8, rawSize - 1));
    cases.emplace_back("raw size one long", Patched(whole, 8, rawSize + 1));
    cases.emplace_back("compressed size beyond the file", Patched(whole, 12, u32(whole.size())));
    Bytes garbled = whole;
    for (size_t at = 16; at < garbled.size(); ++at)
        garbled[at] ^= 0x5A;
    cases.emplace_back("compressed bytes damaged", garbled);
    // Lists that promise more than they hold.
    cases.emplace_back("count beyond the list", TestSupport::WriteSetfCompressed(
                                                    TestSupport::SETF_VERSION_ENTRIES,
                                                    Bytes{3, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 2, 0, 0, 0, '1', 0, 0, 0, 0, 0}));
    cases.emplace_back("string beyond the list", TestSupport::WriteSetfCompressed(
                                                     TestSupport::SETF_VERSION_ENTRIES,
                                                     Bytes{1, 0, 0, 0, 0x50, 0, 0, 0, 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    cases.emplace_back("empty list", TestSupport::WriteSetfCompressed(TestSupport::SETF_VERSION_ENTRIES, Bytes{0}));
    cases.emplace_back("compressed XML damaged", TestSupport::WriteSetfXml(TestSupport::SETF_VERSION_XML_1, "<a>"));
    cases.emplace_back("unknown version", Patched(whole, 4, 0x10000004));
    cases.emplace_back("not XML", Bytes{'<', 'a', '>', '<', '/', 'b', '>'});

    for (const auto& c : cases) {
        TestSupport::WriteFile(FilePath(), c.second);
        Store store;
        store.SetInt("kept", 1);
        TestSupport::LogCapture log;
        EXPECT_EQ(store.Load(), 31u) << c.first;
        EXPECT_EQ(store.GetEntries(), (Entries{{"kept", "1"}})) << c.first;
        EXPECT_FALSE(log.lines().empty()) << c.first;
    }
}

TEST(Settings, MessagesOfFailedLoads)
{
    const struct { const char* form; Bytes bytes; const char* message; } cases[] = {
        {"unknown version", Patched(TestSupport::WriteSetfEntries({}), 4, 0x10000004),
         "Loading setting file [vozurur.dat] failed, not a valid xml file."},
        {"bad list", Patched(TestSupport::WriteSetfEntries({}), 8, 0xFFFF),
         "Loading setting file [vozurur.dat] failed, the file is damaged."},
    };
    for (const auto& c : cases) {
        TestSupport::WriteFile(FilePath(), c.bytes);
        TestSupport::LogCapture log;
        Store store;
        EXPECT_EQ(store.Load(), 31u) << c.form;
        EXPECT_TRUE(log.has(c.message)) << c.form;
    }

    TestSupport::LogCapture log;
    Store missing;
    missing.setFileName("absent.dat");
    EXPECT_EQ(missing.Load(), 31u);
    EXPECT_TRUE(log.has("Load settings to file [absent.dat] failed, can not open file for reading!"));

    log.clear();
    Utils::Settings unnamed;
    EXPECT_EQ(unnamed.getFileName(), "");
    EXPECT_EQ(unnamed.Save(), 31u);
    EXPECT_EQ(unnamed.Load(), 31u);
    EXPECT_TRUE(log.lines().empty());
}

TEST(Settings, SaveReplacesTheOldFile)
{
    Store store;
    store.SetInt("gold", 1);
    ASSERT_EQ(store.Save(), 0u);
    store.SetInt("gold", 2);
    store.SetInt("stars", 3);
    ASSERT_EQ(store.Save(), 0u);
    Store fresh;
    ASSERT_EQ(fresh.Load(), 0u);
    EXPECT_EQ(fresh.GetEntries(), (Entries{{"gold", "2"}, {"stars", "3"}}));
    EXPECT_EQ(Utils::Settings::getInstance(), Utils::Settings::getInstance());
}

TEST(Settings, SaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile)
{
    const std::string folder = TestSupport::DocumentsFolder();
    const int result = FailedSaveInChild(
        Entries{{"gold", "999"}},
        [&] {
            // Root writes anywhere: the save runs as an ordinary user then.
            return chmod(folder.c_str(), 0555) == 0 && (geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0));
        },
        "Saving settings to file [vozurur.dat] failed, can not open file for writing!");
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(result, 0);
    ExpectTheSampleStillLoads();
}

TEST(Settings, SaveOnAFullDiskFailsAndKeepsTheOldFile)
{
    const int result = FailedSaveInChild(
        LargeStore(1),
        [] {
            // A file size limit makes the write fail part-way, as a full disk would.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit = {4096, 4096};
            return setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        "Saving settings to file [vozurur.dat] failed, can not write the file!");
    EXPECT_EQ(result, 0);
    ExpectTheSampleStillLoads();
}

TEST(Settings, ASaveKilledHalfWayLeavesAFileThatLoads)
{
    Store store;
    Fill(store, LargeStore(1));
    ASSERT_EQ(store.Save(), 0u);
    const Entries before = LargeStore(1);
    const Entries after = LargeStore(2);
    Fill(store, after);

    for (const int delayMs : {2, 10, 25, 50, 100}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;)
                store.Save();
        }
        usleep(useconds_t(delayMs) * 1000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        Store fresh;
        ASSERT_EQ(fresh.Load(), 0u) << delayMs;
        EXPECT_TRUE(fresh.GetEntries() == before || fresh.GetEntries() == after) << delayMs;
    }
}
