// The bosses' shipped content as the build packed it: the fourteen boss
// tables wide and long enough for their bosses, the files they name, the
// bosses' objects with every part their behaviours look up, their shots,
// their stages, and the values the later bosses need to run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../GameFixtures.h"
#include "../ShippedContent.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Physics/core_Collider.h"
#include "Engine/Scene/core_Entity.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Vozurur/Bosses/voz_Boss7.h"
#include "Vozurur/Bosses/voz_BossRecord.h"

namespace {

// Each boss's object: every part its behaviour looks up.
struct BossParts
{
    const char* m_File;
    const char* m_Class;
    const char* m_Body;
    std::vector<const char*> m_Animations;
    std::vector<const char*> m_Nodes;     // present
    std::vector<const char*> m_Colliders; // present, each with a collider
    std::vector<const char*> m_Sequences;
};

const BossParts BOSS_PARTS[] = {
    {"role/boss/boss1.obj", "Vozurur.Boss1", "Core.CharacterController2D",
     {"move", "stay", "atc1", "atc2", "attack1", "attack2"}, {"all"}, {"attackL", "attackR"}, {"hit", "dead"}},
    {"role/boss/boss2.obj", "Vozurur.Boss2", "Core.Collider2D",
     {"stay", "atc1", "atc2", "attack1", "attack2", "attack3"}, {"all", "#eye"}, {},
     {"onclose", "onshow", "hit", "dead"}},
    {"role/boss/boss3.obj", "Vozurur.Boss3", "Core.CharacterController2D",
     {"move", "stay", "atc1", "atc3", "attack1", "attack2", "attack3"}, {"all"}, {"attackL", "attackR"},
     {"hit", "dead"}},
    {"role/boss/boss4.obj", "Vozurur.Boss4", "Core.CharacterController2D",
     {"stay", "move", "act1", "atc1", "act3", "attack1", "attack2", "attack3"}, {"all"}, {"attackL", "attackR"},
     {"hit", "dead"}},
    {"role/boss/boss5.obj", "Vozurur.Boss5", "Core.Collider2D", {"stay", "move", "atc1", "attack1", "attack2"},
     {"all"}, {"atk1"}, {"hit", "dead"}},
    {"role/boss/boss6.obj", "Vozurur.Boss6", "Core.CharacterController2D",
     {"stay", "move", "atc1", "atc3", "attack1", "attack2", "attack3", "jump-up", "jump-down"}, {"all"},
     {"attackL", "attackR"}, {"hit", "dead"}},
    {"role/boss/boss7.obj", "Vozurur.Boss7", "Core.Collider2D", {"stay", "move", "attack1", "attack2", "attack3"},
     {"all"}, {}, {"hit", "dead", "onclose", "onshow"}},
};

// A boss stage: its row of both map tables, its map, and on the map's layer 1
// the gem's place, the points and the bosses (objects of those names with the class).
struct BossStage
{
    u32 m_nRow;
    const char* m_Map;
    const char* m_Class;
    std::vector<const char*> m_Bosses;
    std::vector<std::string> m_Points;
};

// "point1" to "point<n>".
std::vector<std::string> NumberedPoints(int n)
{
    std::vector<std::string> points;
    for (int i = 1; i <= n; ++i)
        points.push_back("point" + std::to_string(i));
    return points;
}

class BossContentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GameFixtures::MountShippedArchives());
        Vfs::FileSystem::getInstance()->ListItems(m_Items);
        m_Handlers.AddEngineHandlers();
        ImageLib::RegisterStandardCodecs();
    }

    void TearDown() override { Vfs::FileSystem::getInstance()->UnmountAll(); }

    bool Holds(const std::string& name) const
    {
        return std::find(m_Items.begin(), m_Items.end(), Utils::String(name)) != m_Items.end();
    }

    static void ExpectParts(const BossParts& boss)
    {
        SCOPED_TRACE(boss.m_File);
        Core::GameObject* const object =
            Core::GameObject::createFromFile(Utils::String("boss"), Utils::String(boss.m_File));
        ASSERT_NE(object, nullptr);
        EXPECT_NE(object->findComponent(Utils::String(boss.m_Class), false), nullptr);
        EXPECT_NE(object->findComponent(Utils::String(boss.m_Body), true), nullptr);
        const Core::Node* const figure = object->findNode(Utils::String("boss"));
        const Core::Entity* const skin = figure ? figure->getAttachedObject() : nullptr;
        ASSERT_NE(skin, nullptr);
        for (const char* animation : boss.m_Animations)
            EXPECT_NE(skin->getAnimation(Utils::String(animation)), nullptr) << animation;
        for (const char* name : boss.m_Nodes)
            EXPECT_NE(object->findNode(Utils::String(name)), nullptr) << name;
        for (const char* name : boss.m_Colliders) {
            const Core::Node* const node = object->findNode(Utils::String(name));
            EXPECT_TRUE(node && node->findComponent(Utils::String("Core.Collider"), true)) << name;
        }
        const Core::CutScene* const cutScene = object->getCutScene();
        ASSERT_NE(cutScene, nullptr);
        for (const char* sequence : boss.m_Sequences)
            EXPECT_NE(cutScene->getAnimation(Utils::String(sequence)), nullptr) << sequence;
        object->Release();
    }

    static void ExpectStage(const BossStage& stage)
    {
        SCOPED_TRACE(stage.m_Map);
        for (const char* table : {"data/map.dbc", "data-nm/map.dbc"}) {
            Utils::DBCFile* const maps = Utils::DBCFile::create(Utils::String(table));
            ASSERT_TRUE(maps->load(Vfs::FileSystem::getInstance())) << table;
            ASSERT_GT(maps->getRecordCount(), stage.m_nRow);
            EXPECT_EQ(maps->getRecord(stage.m_nRow).getString(2), stage.m_Map) << table;
            Utils::DBCFile::release(maps);
        }
        Core::TiledMap* const map = Core::TiledMap::Load(Utils::String(stage.m_Map), Math::Vector3(1.0f, 1.0f, 1.0f));
        ASSERT_NE(map, nullptr);
        ASSERT_GT(map->getLayerCount(), 1u);
        Core::Node* const layer = map->getLayer(1)->getRootNode();
        EXPECT_NE(layer->getChild(Utils::String("gem")), nullptr);
        for (const std::string& point : stage.m_Points)
            EXPECT_NE(layer->getChild(Utils::String(point.c_str())), nullptr) << point;
        for (const char* name : stage.m_Bosses) {
            const Core::Node* const boss = layer->getChild(Utils::String(name));
            ASSERT_NE(boss, nullptr) << name;
            EXPECT_NE(boss->findComponent(Utils::String(stage.m_Class), true), nullptr) << name;
        }
        map->Release();
    }

    GameFixtures::GameClassesScope m_Classes;
    TestSupport::EngineRoot m_Root;
    TestSupport::ScopedFileHandlers m_Handlers;
    std::vector<Utils::String> m_Items;
};

TEST_F(BossContentTest, EveryBossTableHasItsRowsColumnsAndFiles)
{
    for (const char* folder : {"data", "data-nm"}) {
        for (u32 n = 1; n <= 7; ++n) {
            const std::string name = std::string(folder) + "/boss" + std::to_string(n) + ".dbc";
            SCOPED_TRACE(name);
            Utils::DBCFile* const table = Utils::DBCFile::create(Utils::String(name.c_str()));
            ASSERT_TRUE(table->load(Vfs::FileSystem::getInstance()));
            EXPECT_GE(table->getFieldCount(), Vozurur::BossRecord::COLUMN_COUNT);
            EXPECT_EQ(table->getRecordCount(), n == 1 || n == 5 ? 2u : 3u);
            if (table->getFieldCount() >= Vozurur::BossRecord::COLUMN_COUNT && table->getRecordCount() > 0) {
                const Vozurur::BossRecord first = Vozurur::BossRecord::FromRow(*table, 0);
                EXPECT_GT(first.m_nHP, 0u);
                EXPECT_GT(first.m_nDamage, 0u);
                EXPECT_TRUE(Holds(first.m_DeathEffect.c_str())) << first.m_DeathEffect.c_str();
                EXPECT_TRUE(Holds(first.m_HitSound.c_str())) << first.m_HitSound.c_str();
                EXPECT_TRUE(Holds(first.m_ArrowFile.c_str())) << first.m_ArrowFile.c_str();
                for (int i = 1; i <= 6; ++i)
                    EXPECT_TRUE(Holds("role/dead/" + std::string(first.m_PieceTexture.c_str()) + "_d" +
                                      std::to_string(i) + ".tex"));
                if (n == 1 && table->getRecordCount() > 1) {
                    EXPECT_GE(Vozurur::BossRecord::FromRow(*table, 1).getParameter(18), 1.0f)
                        << "the dash series has a period or more";
                }
            }
            Utils::DBCFile::release(table);
        }
    }
}

// Nightmare is the harder fight: every boss has more hit points and hits
// harder there than in normal.
TEST_F(BossContentTest, EveryBossIsTougherInNightmare)
{
    for (u32 n = 1; n <= 7; ++n) {
        Vozurur::BossRecord first[2];
        for (int i = 0; i < 2; ++i) {
            const std::string name = std::string(i == 0 ? "data" : "data-nm") + "/boss" + std::to_string(n) + ".dbc";
            Utils::DBCFile* const table = Utils::DBCFile::create(Utils::String(name.c_str()));
            const bool bRead = table->load(Vfs::FileSystem::getInstance()) && table->getRecordCount() > 0 &&
                               table->getFieldCount() >= Vozurur::BossRecord::COLUMN_COUNT;
            if (bRead)
                first[i] = Vozurur::BossRecord::FromRow(*table, 0);
            Utils::DBCFile::release(table);
            ASSERT_TRUE(bRead) << name;
        }
        EXPECT_LT(first[0].m_nHP, first[1].m_nHP) << "boss " << n << "'s hit points";
        EXPECT_LT(first[0].m_nDamage, first[1].m_nDamage) << "boss " << n << "'s damage";
    }
}

TEST_F(BossContentTest, TheFirstBossHasEveryPartItLooksUp)
{
    ASSERT_TRUE(m_Root.IsReady());
    ExpectParts(BOSS_PARTS[0]);
}

TEST_F(BossContentTest, TheFirstBossStageHoldsTheBossAndTheGemPlace)
{
    ASSERT_TRUE(m_Root.IsReady());
    ExpectStage({6, "map/boss1.tmap", "Vozurur.Boss1", {"boss"}, {}});
}

TEST_F(BossContentTest, TheBosses2To4HaveEveryPartTheyLookUp)
{
    ASSERT_TRUE(m_Root.IsReady());
    for (size_t i = 1; i <= 3; ++i)
        ExpectParts(BOSS_PARTS[i]);
}

TEST_F(BossContentTest, TheLaterBossesShotsAndCountsSuitThem)
{
    ASSERT_TRUE(m_Root.IsReady());
    struct Shot
    {
        const char* m_Table;
        u32 m_nRow;
        bool m_bArrow;       // a "Vozurur.Arrow", else a thrown object with "onshow"
        bool m_bTurnNode;    // "all" to turn it
    } shots[] = {
        {"boss2", 0, true, false}, {"boss2", 1, true, false}, {"boss2", 2, true, false},
        {"boss3", 1, true, true},  {"boss4", 1, false, false},
    };
    for (const char* folder : {"data", "data-nm"}) {
        for (const Shot& shot : shots) {
            const std::string name = std::string(folder) + "/" + shot.m_Table + ".dbc";
            SCOPED_TRACE(name + " row " + std::to_string(shot.m_nRow));
            Utils::DBCFile* const table = Utils::DBCFile::create(Utils::String(name.c_str()));
            ASSERT_TRUE(table->load(Vfs::FileSystem::getInstance()));
            ASSERT_GT(table->getRecordCount(), shot.m_nRow);
            const Vozurur::BossRecord record = Vozurur::BossRecord::FromRow(*table, shot.m_nRow);
            Core::GameObject* const object =
                Core::GameObject::createFromFile(Utils::String("shot"), record.m_ArrowFile);
            ASSERT_NE(object, nullptr) << record.m_ArrowFile.c_str();
            EXPECT_EQ(object->findComponent(Utils::String("Vozurur.Arrow"), true) != nullptr, shot.m_bArrow);
            if (shot.m_bTurnNode) {
                EXPECT_NE(object->findNode(Utils::String("all")), nullptr);
            }
            if (!shot.m_bArrow) {
                ASSERT_NE(object->getCutScene(), nullptr);
                EXPECT_NE(object->getCutScene()->getAnimation(Utils::String("onshow")), nullptr);
            }
            object->Release();
            Utils::DBCFile::release(table);
        }
        // Dash series and charges run at least one period.
        for (const auto& count : {std::make_pair("boss3", 0u), std::make_pair("boss3", 2u), std::make_pair("boss4", 0u)}) {
            const std::string name = std::string(folder) + "/" + count.first + ".dbc";
            Utils::DBCFile* const table = Utils::DBCFile::create(Utils::String(name.c_str()));
            ASSERT_TRUE(table->load(Vfs::FileSystem::getInstance())) << name;
            ASSERT_GT(table->getRecordCount(), count.second) << name;
            EXPECT_GE(Vozurur::BossRecord::FromRow(*table, count.second).getParameter(18), 1.0f)
                << name << " row " << count.second;
            Utils::DBCFile::release(table);
        }
    }
}

TEST_F(BossContentTest, TheBosses5To7HaveEveryPartTheyLookUp)
{
    ASSERT_TRUE(m_Root.IsReady());
    for (size_t i = 4; i <= 6; ++i)
        ExpectParts(BOSS_PARTS[i]);
}

TEST_F(BossContentTest, TheLaterBossStagesHoldTheirBossesPointsAndGem)
{
    ASSERT_TRUE(m_Root.IsReady());
    const BossStage stages[] = {
        {13, "map/boss2.tmap", "Vozurur.Boss2", {"boss"}, NumberedPoints(5)},
        {20, "map/boss3.tmap", "Vozurur.Boss3", {"boss"}, NumberedPoints(2)},
        {27, "map/boss4.tmap", "Vozurur.Boss4", {"boss"}, {"point1", "point"}},
        {34, "map/boss5.tmap", "Vozurur.Boss5", {"boss"}, NumberedPoints(9)},
        {41, "map/boss6.tmap", "Vozurur.Boss6", {"boss1", "boss2"}, NumberedPoints(1)},
        {48, "map/boss7.tmap", "Vozurur.Boss7", {"boss"}, NumberedPoints(9)},
    };
    for (const BossStage& stage : stages)
        ExpectStage(stage);
}

// The twins rise 2.16 physics units a second for 0.5 s: each tier within
// that rise (69.12 world units) of the one below, the floor the lowest.
TEST_F(BossContentTest, TheTwinsTiersAreOneRiseApart)
{
    ASSERT_TRUE(m_Root.IsReady());
    Core::TiledMap* const map = Core::TiledMap::Load(Utils::String("map/boss6.tmap"), Math::Vector3(1.0f, 1.0f, 1.0f));
    ASSERT_NE(map, nullptr);
    std::vector<float> tops{0.0f};
    for (const Core::Node* node : map->getLayer(1)->getRootNode()->getChildNodes())
        if (node->getName() == "plank")
            tops.push_back(node->getPosition().y);
    std::sort(tops.begin(), tops.end());
    ASSERT_EQ(tops.size(), 3u) << "the floor and two planks";
    for (size_t i = 1; i < tops.size(); ++i) {
        EXPECT_GT(tops[i] - tops[i - 1], 48.0f) << "a hero fits below";
        EXPECT_LE(tops[i] - tops[i - 1], 2.16f * 0.5f * 64.0f);
    }
    map->Release();
}

// Each of the final boss's seven summon values names, in both monster
// tables, a monster whose first record is a walker (kinds 101 to 105): only
// a walker dies and ends the boss's wait.
TEST_F(BossContentTest, TheFinalBossSummonsWalkersOfBothMonsterTables)
{
    for (const char* folder : {"data", "data-nm"}) {
        SCOPED_TRACE(folder);
        Utils::DBCFile* const boss = Utils::DBCFile::create(Utils::String((std::string(folder) + "/boss7.dbc").c_str()));
        Utils::DBCFile* const monsters =
            Utils::DBCFile::create(Utils::String((std::string(folder) + "/monster.dbc").c_str()));
        ASSERT_TRUE(boss->load(Vfs::FileSystem::getInstance()));
        ASSERT_TRUE(monsters->load(Vfs::FileSystem::getInstance()));
        const Vozurur::BossRecord summons = Vozurur::BossRecord::FromRow(*boss, 0);
        std::vector<float> values{summons.m_fSpeed};
        for (u32 column = 13; column <= 18; ++column)
            values.push_back(summons.getParameter(column));
        for (float value : values) {
            const i32 nId = Vozurur::Boss7::SummonId(value);
            u32 nKind = 0;
            for (u32 row = 0; row < monsters->getRecordCount() && nKind == 0; ++row)
                if (i32(monsters->getRecord(row).getUInt32(0)) == nId)
                    nKind = monsters->getRecord(row).getUInt32(8);
            EXPECT_TRUE(nKind >= 101 && nKind <= 105) << value << " names " << nId << " of kind " << nKind;
        }
        Utils::DBCFile::release(boss);
        Utils::DBCFile::release(monsters);
    }
}

// The numbers the later bosses divide by or count down.
TEST_F(BossContentTest, TheLaterBossesTimesAndCountsCanRun)
{
    for (const char* folder : {"data", "data-nm"}) {
        SCOPED_TRACE(folder);
        const auto rows = [&](u32 n) {
            Utils::DBCFile* const table =
                Utils::DBCFile::create(Utils::String::Format("%s/boss%u.dbc", folder, n));
            EXPECT_TRUE(table->load(Vfs::FileSystem::getInstance()));
            std::vector<Vozurur::BossRecord> records;
            for (u32 row = 0; row < table->getRecordCount(); ++row)
                records.push_back(Vozurur::BossRecord::FromRow(*table, row, n == 5));
            Utils::DBCFile::release(table);
            return records;
        };
        const std::vector<Vozurur::BossRecord> boss5 = rows(5), boss6 = rows(6), boss7 = rows(7);
        ASSERT_EQ(boss5.size(), 2u);
        EXPECT_GT(boss5[1].m_fSpeed, 0.0f) << "the dash time";
        EXPECT_GE(boss5[0].getParameter(16), 1.0f) << "shots of the volley";
        ASSERT_EQ(boss6.size(), 3u);
        EXPECT_GE(boss6[0].getParameter(18), 1.0f) << "swings of attack1";
        EXPECT_GE(boss6[2].getParameter(18), 1.0f) << "swings of attack3";
        EXPECT_LE(boss6[1].getParameter(18), boss6[1].getParameter(17)) << "the arrow leaves within attack2";
        ASSERT_EQ(boss7.size(), 3u);
        EXPECT_GE(boss7[1].getParameter(16), 1.0f) << "shots of the stream";
    }
}

} // namespace
