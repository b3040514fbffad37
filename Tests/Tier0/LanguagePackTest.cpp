#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

#include "TestSupport/DbcWriter.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/LpkWriter.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"

using Bytes = std::vector<unsigned char>;
using TestSupport::DbcWriter;

namespace {

const char* const TABLE = "data/language.dbc";

Bytes LanguageTable()
{
    return DbcWriter({"key", "en", "fr"})
        .AddRow({"LanguageName", "English", "Francais"})
        .AddRow({"hello", "Hello", "Bonjour"})
        .AddRow({"hello", "Hello again", "Rebonjour"})  // the first row of a key wins
        .AddRow({"empty", "", ""})
        .Bytes();
}

Bytes StringsXml(const std::string& sections)
{
    const std::string text = "<?xml version=\"1.0\"?><strings>" + sections + "</strings>";
    return Bytes(text.begin(), text.end());
}

// Every test starts and ends with an empty file system.
class LanguagePackTest : public testing::Test
{
protected:
    void SetUp() override { Vfs::FileSystem::getInstance()->Shutdown(); }
    void TearDown() override { Vfs::FileSystem::getInstance()->Shutdown(); }

    static void Mount(const std::map<std::string, Bytes>& files) { TestSupport::MountTestFiles(files); }

    Core::LanguagePack m_Pack;
};

// Sets the locale variables for one test and puts the old ones back.
class LocaleEnvironment
{
public:
    LocaleEnvironment()
    {
        for (const char* name : NAMES) {
            const char* value = getenv(name);
            m_Saved.emplace_back(name, value ? std::string(value) : std::string(), value != nullptr);
            unsetenv(name);
        }
    }
    ~LocaleEnvironment()
    {
        for (const auto& saved : m_Saved) {
            if (std::get<2>(saved))
                setenv(std::get<0>(saved), std::get<1>(saved).c_str(), 1);
            else
                unsetenv(std::get<0>(saved));
        }
    }
    static constexpr const char* NAMES[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::vector<std::tuple<const char*, std::string, bool>> m_Saved;
};

constexpr const char* LocaleEnvironment::NAMES[];

} // namespace

TEST(LanguagePack, CodesOfTheIds)
{
    const struct { u32 id; const char* code; } cases[] = {
        {0, "en"}, {1, "fr"}, {7, "pt"}, {10, "nb"}, {13, "zh_hans"}, {14, "zh_hant"}, {15, "ru"}, {31, "vi"},
        {32, ""}, {0xFFFFFFFF, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Core::LanguagePack::GetLanguageCode(c.id), c.code) << c.id;
}

TEST(LanguagePack, LanguageOfALocale)
{
    const struct { const char* locale; u32 id; } cases[] = {
        {"pt_BR.UTF-8", 7},     {"pt-BR", 7},         {"fr", 1},          {"de_DE@euro", 2},
        {"zh_CN.UTF-8", 13},    {"zh-Hans-CN", 13},   {"zh_SG", 13},      {"zh-Hans", 13},
        {"zh_TW.UTF-8", 14},    {"zh-Hant-TW", 14},   {"zh_HK", 14},      {"zh", 14},
        {"nb_NO", 10},          {"ko_KR", 12},        {"ru_RU.KOI8-R", 15}, {"vi_VN", 31},
        {"EN_us", 0},           {"xx_YY", 0},         {"C", 0},           {"POSIX", 0},
        {"C.UTF-8", 0},         {"", 0},              {"zh_hans", 13},    {"hans", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Core::LanguagePack::LanguageFromLocale(c.locale), c.id) << c.locale;
}

TEST(LanguagePack, SystemLanguageFromTheFirstLocaleVariableSet)
{
    LocaleEnvironment environment;
    EXPECT_EQ(Core::LanguagePack::DetectSystemLanguage(), 0u);
    setenv("LANG", "es_ES.UTF-8", 1);
    EXPECT_EQ(Core::LanguagePack::DetectSystemLanguage(), 6u);
    setenv("LC_MESSAGES", "it_IT", 1);
    EXPECT_EQ(Core::LanguagePack::DetectSystemLanguage(), 5u);
    setenv("LC_ALL", "ja_JP", 1);
    EXPECT_EQ(Core::LanguagePack::DetectSystemLanguage(), 3u);
    setenv("LANGUAGE", "sv:en", 1);
    EXPECT_EQ(Core::LanguagePack::DetectSystemLanguage(), 11u);
    setenv("LANGUAGE", "", 1);  // empty: the next one counts
    EXPECT_EQ(Core::LanguagePack::DetectSystemLanguage(), 3u);
}

TEST_F(LanguagePackTest, ColumnsOfTheTableAndLoadingALanguage)
{
    Mount({{TABLE, LanguageTable()}});
    m_Pack.SetFile(TABLE);
    EXPECT_EQ(m_Pack.getFileName(), TABLE);
    EXPECT_EQ(m_Pack.getColumn(0), 1);
    EXPECT_EQ(m_Pack.getColumn(1), 2);
    EXPECT_EQ(m_Pack.getColumn(2), -1);
    EXPECT_EQ(m_Pack.getColumn(99), -1);

    TestSupport::LogCapture log;
    EXPECT_EQ(m_Pack.Load(1), 0u);
    EXPECT_TRUE(log.has("Loading language [fr]..."));
    EXPECT_TRUE(log.has("Loading language [fr] done!"));
    EXPECT_EQ(m_Pack.getLanguage(), 1u);
    EXPECT_EQ(m_Pack.getLanguageName(), "Francais");
    EXPECT_EQ(m_Pack.GetString("hello"), "Bonjour");
    EXPECT_EQ(m_Pack.GetString("empty"), "");
    EXPECT_EQ(m_Pack.GetString("unknown"), "");

    // A language without a column, or no language at all, changes nothing.
    log.clear();
    EXPECT_EQ(m_Pack.Load(2), 31u);
    EXPECT_TRUE(log.has("Loading language [de]..."));
    EXPECT_EQ(m_Pack.Load(32), 31u);
    EXPECT_EQ(m_Pack.getLanguage(), 1u);
    EXPECT_EQ(m_Pack.GetString("hello"), "Bonjour");

    EXPECT_EQ(m_Pack.Load(0), 0u);
    EXPECT_EQ(m_Pack.GetString("hello"), "Hello");
    EXPECT_EQ(m_Pack.getLanguageName(), "English");
}

TEST_F(LanguagePackTest, NothingLoadsBeforeATableIsSelected)
{
    for (u32 id : {0u, 1u, 31u})
        EXPECT_EQ(m_Pack.Load(id), 31u) << id;
    EXPECT_EQ(m_Pack.getLanguage(), 0u);
    EXPECT_EQ(m_Pack.getLanguageName(), "");
}

TEST_F(LanguagePackTest, RefusedTablesKeepThePreviousOne)
{
    Mount({{TABLE, LanguageTable()},
           {"data/noen.dbc", DbcWriter({"key", "fr", "english"}).AddRow({"hello", "Bonjour", "Hello"}).Bytes()},
           {"data/broken.dbc", Bytes{'D', 'B', 'C', 'F', 1, 0, 1, 0}}});
    m_Pack.SetFile(TABLE);

    const struct { const char* file; const char* message; } cases[] = {
        {"data/noen.dbc", "LanguagePack::SetFile: File [data/noen.dbc] does not contain [EN]."},
        {"data/missing.dbc", "LanguagePack::SetFile: File [data/missing.dbc] does not exist."},
        {"data/broken.dbc", "LanguagePack::SetFile: File [data/broken.dbc] does not exist."},
    };
    for (const auto& c : cases) {
        TestSupport::LogCapture log;
        m_Pack.SetFile(c.file);
        EXPECT_TRUE(log.has(c.message)) << c.file;
        EXPECT_EQ(m_Pack.getFileName(), TABLE) << c.file;
        EXPECT_EQ(m_Pack.getColumn(1), 2) << c.file;
    }
    EXPECT_EQ(m_Pack.Load(1), 0u);
    EXPECT_EQ(m_Pack.GetString("hello"), "Bonjour");
}

TEST_F(LanguagePackTest, TheSameTableIsReadOnce)
{
    Mount({{TABLE, LanguageTable()}});
    m_Pack.SetFile(TABLE);
    Vfs::FileSystem::getInstance()->Shutdown();

    TestSupport::LogCapture log;
    m_Pack.SetFile(TABLE);  // the file is gone: only a real read would notice
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(m_Pack.getColumn(1), 2);

    // Loading needs the table again; without it nothing changes.
    EXPECT_EQ(m_Pack.Load(1), 31u);
    EXPECT_TRUE(log.has("LanguagePack::Load: File [data/language.dbc] does not exist."));
}

TEST_F(LanguagePackTest, NameFallsBackToTheCodeAndBadRowsAreSkipped)
{
    Mount({{TABLE, DbcWriter({"key", "en", "fr"})
                       .AddRow({"hello", "Hello", "Bonjour"})
                       .AddRow({7, "number key", "clef"})       // key cell is no string
                       .AddRow({"bye", "Bye", 0x7FFFFFFF})     // text index outside the list
                       .Bytes()}});
    m_Pack.SetFile(TABLE);
    TestSupport::LogCapture log;
    EXPECT_EQ(m_Pack.Load(1), 0u);
    EXPECT_EQ(m_Pack.getLanguageName(), "fr");
    EXPECT_EQ(m_Pack.GetString("hello"), "Bonjour");
    EXPECT_EQ(m_Pack.GetString("bye"), "");
    EXPECT_TRUE(log.contains("rows without valid strings"));
}

TEST_F(LanguagePackTest, EngineStringsOfTheLanguageElseEnglish)
{
    const std::string english = "<en><ok>OK</ok><cancel>Cancel</cancel><ok>Second</ok><blank/></en>";
    const std::string french = "<fr><ok>D'accord</ok></fr>";
    const struct { const char* name; std::string sections; u32 id; const char* ok; const char* cancel; } cases[] = {
        {"own section", english + french, 1, "D'accord", ""},
        {"English only", english, 1, "OK", "Cancel"},
        {"English for English", french + english, 0, "OK", "Cancel"},
        {"id without code", english + french, 40, "OK", "Cancel"},
        {"no usable section", french, 2, "", ""},
    };
    for (const auto& c : cases) {
        Mount({{"core/strings.xml", StringsXml(c.sections)}});
        Core::LanguagePack pack;
        pack.LoadEngineStrings(c.id);
        EXPECT_EQ(pack.GetEngineString("ok"), c.ok) << c.name;
        EXPECT_EQ(pack.GetEngineString("cancel"), c.cancel) << c.name;
        EXPECT_FALSE(Vfs::FileSystem::getInstance()->IsStreamOpen("core/strings.xml")) << c.name;
    }
}

TEST_F(LanguagePackTest, MissingOrInvalidEngineStringsKeepTheOldTexts)
{
    Mount({{"core/strings.xml", StringsXml("<en><ok>OK</ok></en>")}});
    m_Pack.LoadEngineStrings(0);
    ASSERT_EQ(m_Pack.GetEngineString("ok"), "OK");

    Mount({{"core/strings.xml", StringsXml("<en><ok>broken")}});
    m_Pack.LoadEngineStrings(0);
    EXPECT_EQ(m_Pack.GetEngineString("ok"), "OK");

    Vfs::FileSystem::getInstance()->Shutdown();
    m_Pack.LoadEngineStrings(0);
    EXPECT_EQ(m_Pack.GetEngineString("ok"), "OK");
}

TEST_F(LanguagePackTest, LoadingALanguageLoadsItsEngineStrings)
{
    Mount({{TABLE, LanguageTable()},
           {"core/strings.xml", StringsXml("<en><ok>OK</ok></en><fr><ok>D'accord</ok></fr>")}});
    m_Pack.SetFile(TABLE);
    ASSERT_EQ(m_Pack.Load(1), 0u);
    EXPECT_EQ(m_Pack.GetEngineString("ok"), "D'accord");
    EXPECT_EQ(Core::LanguagePack::getInstance(), Core::LanguagePack::getInstance());
}
