// The bosses' shipped content as the build packed it: the fourteen boss
// tables wide and long enough for their bosses, the files they name, the
// first boss's object with every part its behaviour looks up, and its stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <string>
#include <vector>

#include "../GameFixtures.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Physics/core_Collider.h"
#include "Engine/Scene/core_Entity.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Vozurur/Bosses/voz_BossRecord.h"

namespace {

class BossContentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        DIR* const folder = opendir(ENGINE_CONTENT_DIR);
        ASSERT_NE(folder, nullptr) << ENGINE_CONTENT_DIR;
        std::vector<std::string> archives;
        while (const dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lpk") == 0)
                archives.push_back(std::string(ENGINE_CONTENT_DIR) + "/" + name);
        }
        closedir(folder);
        std::sort(archives.begin(), archives.end());
        for (const std::string& archive : archives)
            ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(archive)))) << archive;
        fileSystem->ListItems(m_Items);
        m_Handlers.AddEngineHandlers();
        ImageLib::RegisterStandardCodecs();
    }

    void TearDown() override { Vfs::FileSystem::getInstance()->UnmountAll(); }

    bool Holds(const std::string& name) const
    {
        return std::find(m_Items.begin(), m_Items.end(), Utils::String(name)) != m_Items.end();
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

TEST_F(BossContentTest, TheFirstBossHasEveryPartItLooksUp)
{
    ASSERT_TRUE(m_Root.IsReady());
    Core::GameObject* const object =
        Core::GameObject::createFromFile(Utils::String("boss"), Utils::String("role/boss/boss1.obj"));
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->findComponent(Utils::String("Vozurur.Boss1"), false), nullptr);
    EXPECT_NE(object->findComponent(Utils::String("Core.CharacterController2D"), true), nullptr);
    EXPECT_NE(object->findNode(Utils::String("all")), nullptr);
    const Core::Node* const figure = object->findNode(Utils::String("boss"));
    const Core::Entity* const skin = figure ? figure->getAttachedObject() : nullptr;
    ASSERT_NE(skin, nullptr);
    for (const char* animation : {"move", "stay", "atc1", "atc2", "attack1", "attack2"})
        EXPECT_NE(skin->getAnimation(Utils::String(animation)), nullptr) << animation;
    for (const char* side : {"attackL", "attackR"}) {
        const Core::Node* const node = object->findNode(Utils::String(side));
        EXPECT_TRUE(node && node->findComponent(Utils::String("Core.Collider"), true)) << side;
    }
    const Core::CutScene* const cutScene = object->getCutScene();
    ASSERT_NE(cutScene, nullptr);
    for (const char* sequence : {"hit", "dead"})
        EXPECT_NE(cutScene->getAnimation(Utils::String(sequence)), nullptr) << sequence;
    object->Release();
}

TEST_F(BossContentTest, TheFirstBossStageHoldsTheBossAndTheGemPlace)
{
    ASSERT_TRUE(m_Root.IsReady());
    for (const char* table : {"data/map.dbc", "data-nm/map.dbc"}) {
        Utils::DBCFile* const maps = Utils::DBCFile::create(Utils::String(table));
        ASSERT_TRUE(maps->load(Vfs::FileSystem::getInstance())) << table;
        ASSERT_GT(maps->getRecordCount(), 6u);
        EXPECT_EQ(maps->getRecord(6).getString(2), "map/boss1.tmap") << table;
        Utils::DBCFile::release(maps);
    }
    Core::TiledMap* const map = Core::TiledMap::Load(Utils::String("map/boss1.tmap"), Math::Vector3(1.0f, 1.0f, 1.0f));
    ASSERT_NE(map, nullptr);
    ASSERT_GT(map->getLayerCount(), 1u);
    Core::Node* const layer = map->getLayer(1)->getRootNode();
    EXPECT_NE(layer->getChild(Utils::String("gem")), nullptr);
    const Core::Node* const boss = layer->getChild(Utils::String("boss"));
    ASSERT_NE(boss, nullptr);
    EXPECT_NE(boss->findComponent(Utils::String("Vozurur.Boss1"), true), nullptr);
    map->Release();
}

} // namespace
