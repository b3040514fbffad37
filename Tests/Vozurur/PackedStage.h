#pragma once
// The hero's test stage over the build's packed content: every archive
// mounted, the game mode and the stage table read from them, stages built by
// the game mode's own level builder from the shipped maps; the game mode and
// the stage table are put back empty after.
#include "HeroStage.h"
#include "ShippedContent.h"

#include <string>
#include <vector>

#include "Component/cu_LoaderRegistry.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Utils/util_DBCFile.h"

namespace HeroStageFixtures {

class PackedStage : public HeroStage
{
protected:
    void SetUp() override
    {
        HeroStage::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(GameFixtures::MountShippedArchives());
        ImageLib::RegisterStandardCodecs();

        Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
        mode->init();
        ReplaceTable(mode->m_pDropTable, "data/drop.dbc");
        Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
        m_pSavedNormalTable = levels->m_pNormalTable;
        levels->m_pNormalTable = nullptr;
        ReplaceTable(levels->m_pNormalTable, "data/map.dbc");
        levels->m_nChapter = 0;
        levels->m_nStage = 0;
    }
    void TearDown() override
    {
        Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
        if (Scene())
            mode->unloadLevel(Scene());
        Core::ActorMgr::getInstance()->DispatchMessages();
        Core::DeferredRelease::getInstance()->Flush();
        for (const char* piece : {"role/dead/dead1.obj", "role/dead/d1.obj", "role/dead/d2.obj", "role/dead/d3.obj",
                                  "role/dead/d4.obj", "role/dead/d5.obj", "role/dead/d6.obj"})
            CU::LoaderRegistry::getInstance()->Unload(Utils::String(piece));
        Vfs::FileSystem::getInstance()->UnmountAll();
        // The game mode is left with empty tables.
        mode->init();
        ReplaceTable(mode->m_pDropTable, "data/drop.dbc");
        mode->m_nLivingMonsters = 0;
        Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
        Utils::DBCFile::release(levels->m_pNormalTable);
        levels->m_pNormalTable = m_pSavedNormalTable;
        HeroStage::TearDown();
    }

    // The stages' map files, column 2 of every row of the normal stage table in row order.
    static std::vector<std::string> StageMaps()
    {
        Utils::DBCFile* const maps = Utils::DBCFile::create(Utils::String("data/map.dbc"));
        std::vector<std::string> files;
        if (maps->load(Vfs::FileSystem::getInstance()))
            for (u32 nRow = 0; nRow < maps->getRecordCount(); ++nRow)
                files.push_back(maps->getRecord(nRow).getString(2));
        Utils::DBCFile::release(maps);
        return files;
    }

    static void ReplaceTable(Utils::DBCFile*& table, const char* fileName)
    {
        Utils::DBCFile::release(table);
        table = Utils::DBCFile::create(Utils::String(fileName));
        table->load(Vfs::FileSystem::getInstance());
    }

    Utils::DBCFile* m_pSavedNormalTable = nullptr;
};

} // namespace HeroStageFixtures
