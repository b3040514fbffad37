// The level table: which map id a stage drops by, the hazard damage, the
// table the saved "normal" switch chooses, and the random level numbers.
#include <gtest/gtest.h>

#include <set>

#include "GameFixtures.h"
#include "TestSupport/DbcWriter.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/LpkWriter.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Math/util_Random.h"
#include "Vozurur/Services/voz_LevelTable.h"

namespace {

using TestSupport::DbcCell;
using TestSupport::DbcWriter;

const std::vector<std::string> MAP_COLUMNS = {"id", "label", "map", "id0", "id1", "id2", "id3", "r7", "r8", "damage"};

// A map table of one chapter: stage rows 0 to 5 with the candidates given,
// the boss row 6 with its own; column 9 holds the damage.
std::vector<unsigned char> LevelMapTable(std::vector<DbcCell> stageIds, std::vector<DbcCell> bossIds, int damage)
{
    DbcWriter writer(MAP_COLUMNS);
    for (int stage = 0; stage < 7; ++stage) {
        const std::vector<DbcCell>& ids = stage == 6 ? bossIds : stageIds;
        writer.AddRow({stage, "1-x", "map/level.tmap", ids[0], ids[1], ids[2], ids[3], 0, 0, damage + stage});
    }
    return writer.Bytes();
}

class LevelTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_bRenderDevice = false;
        m_pRoot.reset(new TestSupport::EngineRoot(desc));
        Utils::Random::Seed(20240611);
    }
    void TearDown() override
    {
        Vfs::FileSystem::getInstance()->UnmountAll();
        m_pRoot.reset();
    }

    // Both tables mounted; a new level table reads them.
    std::unique_ptr<Vozurur::LevelTable> Load(const std::vector<unsigned char>& normal,
                                              const std::vector<unsigned char>& nightmare)
    {
        TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{
            {"data/map.dbc", normal}, {"data-nm/map.dbc", nightmare}});
        return std::unique_ptr<Vozurur::LevelTable>(new Vozurur::LevelTable());
    }

    static std::set<u32> Picks(const Vozurur::LevelTable& table)
    {
        std::set<u32> picked;
        for (int i = 0; i < 1000; ++i)
            picked.insert(table.pickMapId());
        return picked;
    }

    std::unique_ptr<TestSupport::EngineRoot> m_pRoot;
    GameFixtures::SettingsScope m_Settings;
};

TEST_F(LevelTableTest, MapIdsOfOrdinaryAndBossStages)
{
    std::unique_ptr<Vozurur::LevelTable> table =
        Load(LevelMapTable({10, 0, 0, 0}, {50, 0, 61, 62}, 3), LevelMapTable({20, 21, 0, 22}, {90, 91, 0, 0}, 30));
    EXPECT_EQ(table->m_nChapter, 0);
    EXPECT_EQ(table->m_nStage, 0);
    EXPECT_FALSE(table->m_bFirstBossWin);

    struct Case
    {
        i32 m_nStage;
        bool m_bFirstWin;
        std::set<u32> m_Picked;
    };
    const Case cases[] = {
        {2, false, {10}},     // an ordinary row draws from columns 3 to 6
        {2, true, {10}},      // the first-win flag only matters on the boss row
        {6, true, {50}},      // the first win drops by column 3
        {6, false, {61, 62}}, // later fights draw from columns 4 to 6, never 0
    };
    for (const Case& c : cases) {
        table->m_nStage = c.m_nStage;
        table->m_bFirstBossWin = c.m_bFirstWin;
        EXPECT_EQ(Picks(*table), c.m_Picked) << "stage " << c.m_nStage << ", first win " << c.m_bFirstWin;
    }
    table->m_nStage = 4;
    EXPECT_EQ(table->getColumn9(), 3 + 4);
}

TEST_F(LevelTableTest, TheSavedNormalSwitchChoosesTheTableAtEveryUse)
{
    std::unique_ptr<Vozurur::LevelTable> table =
        Load(LevelMapTable({10, 0, 0, 0}, {50, 0, 61, 62}, 3), LevelMapTable({20, 21, 0, 22}, {90, 91, 0, 0}, 30));
    table->m_nStage = 1;
    m_Settings->SetBool("normal", false);
    EXPECT_EQ(Picks(*table), (std::set<u32>{20, 21, 22}));
    EXPECT_EQ(table->getColumn9(), 31);
    table->m_nStage = 6;
    EXPECT_EQ(Picks(*table), (std::set<u32>{91}));

    m_Settings->SetBool("normal", true);
    EXPECT_EQ(Picks(*table), (std::set<u32>{61, 62}));
    EXPECT_EQ(table->getColumn9(), 9);
}

TEST_F(LevelTableTest, RowsWithoutCandidatesOrOutsideTheTableGiveZeroAndALog)
{
    DbcWriter narrow({"id", "label", "map", "id0"});
    narrow.AddRow({0, "1-1", "map/a.tmap", 4});
    std::unique_ptr<Vozurur::LevelTable> table =
        Load(LevelMapTable({0, 0, 0, 0}, {50, 0, 0, 0}, 3), narrow.Bytes());

    TestSupport::LogCapture log;
    EXPECT_EQ(table->pickMapId(), 0u) << "no candidate to draw from";
    EXPECT_TRUE(log.contains("names no map id"));
    table->m_nStage = 6;
    EXPECT_EQ(table->pickMapId(), 0u) << "the boss row's column 3 is only for a first win";
    table->m_bFirstBossWin = true;
    EXPECT_EQ(table->pickMapId(), 50u);

    log.clear();
    table->m_nChapter = 1; // the table holds one chapter
    EXPECT_EQ(table->pickMapId(), 0u);
    EXPECT_EQ(table->getColumn9(), 0);
    EXPECT_TRUE(log.contains("has no column"));

    table->m_nChapter = 0;
    table->m_nStage = 0;
    m_Settings->SetBool("normal", false);
    log.clear();
    EXPECT_EQ(table->getColumn9(), 0) << "four columns only";
    EXPECT_EQ(table->pickMapId(), 0u);
    EXPECT_TRUE(log.contains("data-nm/map.dbc"));
}

TEST_F(LevelTableTest, MissingTablesLeaveEveryReadAtZero)
{
    TestSupport::LogCapture log;
    Vfs::FileSystem::getInstance()->UnmountAll();
    Vozurur::LevelTable table;
    EXPECT_EQ(table.pickMapId(), 0u);
    EXPECT_EQ(table.getColumn9(), 0);
    EXPECT_TRUE(log.contains("cannot load [data/map.dbc]"));
    m_Settings->SetBool("normal", false);
    EXPECT_EQ(table.pickMapId(), 0u);
    EXPECT_TRUE(log.contains("cannot load [data-nm/map.dbc]"));
    m_Settings->SetBool("normal", true);

    // Without an engine root there is no file system to read from.
    m_pRoot.reset();
    log.clear();
    Vozurur::LevelTable bare;
    EXPECT_EQ(bare.pickMapId(), 0u);
    EXPECT_TRUE(log.contains("cannot load [data/map.dbc]"));
}

// A window's delegate can make the program's table before the game mounts
// its content: the tables are read when first asked about, not when made.
TEST_F(LevelTableTest, ATableMadeBeforeTheContentIsMountedReadsItOnFirstUse)
{
    Vfs::FileSystem::getInstance()->UnmountAll();
    Vozurur::LevelTable table;
    TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{
        {"data/map.dbc", LevelMapTable({10, 0, 0, 0}, {50, 0, 61, 62}, 3)},
        {"data-nm/map.dbc", LevelMapTable({20, 0, 0, 0}, {90, 91, 0, 0}, 30)}});
    TestSupport::LogCapture log;
    EXPECT_EQ(table.pickMapId(), 10u);
    EXPECT_EQ(table.getColumn9(), 3);
    m_Settings->SetBool("normal", false);
    EXPECT_EQ(table.pickMapId(), 20u);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(LevelTableTest, RandomLevelsAvoidTheFirstTwoDrawnAndStayInRange)
{
    Vozurur::LevelTable table;
    // Without two earlier numbers nothing is avoided.
    const i32 first = table.drawRandomLevel();
    const i32 second = table.drawRandomLevel();
    EXPECT_EQ(table.m_vecRandomLevels, (std::vector<i32>{first, second}));

    table.m_vecRandomLevels = {17, 5};
    std::set<i32> drawn;
    for (int i = 0; i < 1000; ++i) {
        const i32 n = table.drawRandomLevel();
        ASSERT_GE(n, 2);
        ASSERT_LE(n, 42);
        drawn.insert(n);
    }
    EXPECT_EQ(drawn.count(17), 0u);
    EXPECT_EQ(drawn.count(5), 0u);
    for (i32 n = 2; n <= 41; ++n) {
        if (n != 17 && n != 5) {
            EXPECT_EQ(drawn.count(n), 1u) << n << " may come again";
        }
    }
    EXPECT_EQ(table.m_vecRandomLevels.size(), 1002u);
    EXPECT_EQ(table.m_vecRandomLevels[0], 17);
    EXPECT_EQ(table.m_vecRandomLevels[1], 5);
}

} // namespace
