#pragma once
// The stage windows' test bed, over the menu windows' one: the shipped
// windows of the scene "customs" ("MainWindow", "hard", the stage display
// "game", "sccussed", "failed") loaded from the project when shown, the
// levels they build written down instead of built (LevelBuildRecorder.h),
// map tables of the test's making in the level table (column 2 of each row
// "map/c<chapter>s<stage>.tmap" unless a test empties it), a hero actor
// without a body as the game mode's player, alerts answered by a script and
// opened addresses written down. Every game singleton it touches is put back.
//
// Reviews are enabled by the application's store identifier: the fixture
// merges "PostReview" 1 into the program's application information once
// (an answer keeps its keys for the run; nothing else in this program reads
// them) and sets or clears "AppleAppID", which it puts back.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Box2DDrv/phys_Box2DPhysicsDriver.h"
#include "Engine/Actor/core_Actor.h"
#include "Engine/Runtime/core_Root.h"
#include "LevelBuildRecorder.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "LibAux/AppInfo/aux_AppInfo.h"
#include "LibAux/AppInfo/aux_AppInfoReply.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "LibAux/Shell/aux_DialogLayer.h"
#include "LibAux/Shell/aux_MessageBox.h"
#include "LibAux/Shell/aux_ScriptedDialogBackend.h"
#include "MenuWindowFixture.h"
#include "TestSupport/DbcWriter.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Tier0/Net/util_InternetUtil.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Windows/voz_StageProgress.h"

namespace StageFixtures {

// The map file column 2 of the test tables holds for a stage.
inline std::string MapFileOf(i32 nChapter, i32 nStage)
{
    return "map/c" + std::to_string(nChapter) + "s" + std::to_string(nStage) + ".tmap";
}

class StageWindowTest : public WindowFixtures::MenuWindowTest
{
protected:
    std::vector<SceneWindows> ProjectScenes() const override
    {
        return {
            {"main", {"option"}},
            {"game", {"pause"}}, // no town display: a switch to the town builds nothing
            {"customs", {"MainWindow", "hard", "game", "sccussed", "failed", "pause", "shop"}},
        };
    }

    void SetUp() override
    {
        // The program's level table and game mode made, if they are not yet,
        // while nothing is mounted, as every other suite finds them: without
        // the shipped tables.
        Vozurur::LevelTable::getInstance();
        Vozurur::AMode::getInstance();
        MenuWindowTest::SetUp();
        m_Builds.m_Builds.clear();
        Core::Root* const root = Core::Root::getInstance();
        m_pSavedPhysics = root->pPhysicsDevice;

        Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
        m_SavedLevels.m_nStage = levels->m_nStage;
        m_SavedLevels.m_nChapter = levels->m_nChapter;
        m_SavedLevels.m_bFirstBossWin = levels->m_bFirstBossWin;
        m_SavedLevels.m_Random = levels->m_vecRandomLevels;
        m_SavedLevels.m_pNormal = levels->m_pNormalTable;
        m_SavedLevels.m_pNightmare = levels->m_pNightmareTable;
        levels->m_bFirstBossWin = false;
        levels->m_vecRandomLevels.clear();
        InstallMapTables({});

        Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
        m_pSavedPlayer = mode->m_pPlayer;
        m_nSavedLiving = mode->m_nLivingMonsters;
        const Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        m_SavedHero = {hero->m_nGolds, hero->m_nStars, hero->m_nStageStars, hero->m_nReliveCoins,
                       hero->m_nCurrentHP, hero->m_nMaxHP, hero->m_bHasKey};
        m_bSavedBanner = Aux::AdBannerLoader::getInstance()->IsShown();

        m_pSavedDialogs = Aux::DialogLayer::getInstance()->SetBackend(&m_Dialogs);
        m_SavedOpener = Utils::SetOpenURLHandler(&RecordURL);
        OpenedURLs().clear();
        m_SavedAppInfo = Aux::InfoDictionary::getInstance()->GetAppInfo();
        static const bool s_bReviewsAnswered = [] {
            Aux::AppInfoReply reply;
            reply.settings[Utils::String("PostReview")] = Utils::String("1");
            Aux::AppInfo::getInstance()->MergeReply(reply);
            return true;
        }();
        (void)s_bReviewsAnswered;
        EnableReviews(false);
    }

    void TearDown() override
    {
        for (const Aux::Dialog& dialog : m_Dialogs.GetShown())
            if (Aux::DialogLayer::getInstance()->IsShown(dialog.m_nId))
                m_Dialogs.Dismiss(dialog.m_nId);
        MenuWindowTest::TearDown(); // the windows go while the singletons are the test's
        if (m_bMonstersLoaded) {
            // Nothing is mounted now: the game mode's monster table is empty again, as found.
            Vozurur::AMode::getInstance()->loadMonsterTable(true);
            Vozurur::AMode::getInstance()->freeRetiredMonsters();
        }
        Aux::DialogLayer::getInstance()->SetBackend(m_pSavedDialogs);
        Utils::SetOpenURLHandler(m_SavedOpener);
        Aux::InfoDictionary::getInstance()->SetAppInfo(m_SavedAppInfo);

        Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
        mode->m_pPlayer = m_pSavedPlayer;
        mode->m_nLivingMonsters = m_nSavedLiving;
        Utils::SafeRelease(m_pHero);
        Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        hero->m_nGolds = m_SavedHero.m_nGolds;
        hero->m_nStars = m_SavedHero.m_nStars;
        hero->m_nStageStars = m_SavedHero.m_nStageStars;
        hero->m_nReliveCoins = m_SavedHero.m_nReliveCoins;
        hero->m_nCurrentHP = m_SavedHero.m_nCurrentHP;
        hero->m_nMaxHP = m_SavedHero.m_nMaxHP;
        hero->m_bHasKey = m_SavedHero.m_bHasKey;

        Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
        Utils::DBCFile::release(levels->m_pNormalTable);
        Utils::DBCFile::release(levels->m_pNightmareTable);
        levels->m_pNormalTable = m_SavedLevels.m_pNormal;
        levels->m_pNightmareTable = m_SavedLevels.m_pNightmare;
        levels->m_nStage = m_SavedLevels.m_nStage;
        levels->m_nChapter = m_SavedLevels.m_nChapter;
        levels->m_bFirstBossWin = m_SavedLevels.m_bFirstBossWin;
        levels->m_vecRandomLevels = m_SavedLevels.m_Random;

        Core::Root::getInstance()->pPhysicsDevice = m_pSavedPhysics;
        Box2d::Box2DPhysicsDriver::getInstance()->m_bRunning = true;
        Core::Actor::resumeAll();
        Aux::AdBannerLoader::getInstance()->SetVisible(m_bSavedBanner);
    }

    // Both map tables replaced by tables of 49 rows whose column 2 names
    // MapFileOf(chapter, stage), the nightmare one "-nm" before ".tmap"; the
    // rows listed are left empty.
    void InstallMapTables(const std::vector<i32>& emptyRows)
    {
        Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
        if (levels->m_pNormalTable != m_SavedLevels.m_pNormal)
            Utils::DBCFile::release(levels->m_pNormalTable);
        if (levels->m_pNightmareTable != m_SavedLevels.m_pNightmare)
            Utils::DBCFile::release(levels->m_pNightmareTable);
        // Names of their own: the folders of earlier tables stay mounted and would answer first.
        const std::string tag = std::to_string(++m_nInstalled);
        levels->m_pNormalTable = MapTable(emptyRows, "", "stagemap" + tag + ".dbc");
        levels->m_pNightmareTable = MapTable(emptyRows, "-nm", "stagemap-nm" + tag + ".dbc");
    }

    // The hero as the game mode's player: an actor without a body.
    Vozurur::Player* MakeHero()
    {
        m_pHero = Vozurur::Player::Create();
        Vozurur::AMode::getInstance()->m_pPlayer = m_pHero;
        return m_pHero;
    }

    // Reviews offered (the store identifier present) or not.
    static void EnableReviews(bool bEnabled)
    {
        Utils::ParamMap info = Aux::InfoDictionary::getInstance()->GetAppInfo();
        if (bEnabled)
            info[Utils::String("AppleAppID")] = Utils::String("424242");
        else
            info.erase(Utils::String("AppleAppID"));
        Aux::InfoDictionary::getInstance()->SetAppInfo(info);
    }

    // The alerts still waiting for an answer, oldest first.
    std::vector<Aux::Dialog> OpenDialogs() const
    {
        std::vector<Aux::Dialog> open;
        for (const Aux::Dialog& dialog : m_Dialogs.GetShown())
            if (Aux::DialogLayer::getInstance()->IsShown(dialog.m_nId))
                open.push_back(dialog);
        return open;
    }

    static void SetKey(const char* key, i32 nValue) { Vozurur::GameSettings()->SetInt(Utils::String(key), nValue); }
    static i32 Key(const char* key, i32 nDefault = 0)
    {
        return Vozurur::GameSettings()->GetInt(Utils::String(key), nDefault);
    }
    static std::vector<std::string>& OpenedURLs()
    {
        static std::vector<std::string> s_Opened;
        return s_Opened;
    }

    WindowFixtures::LevelBuildRecorder m_Builds;
    bool m_bMonstersLoaded = false; // a test loaded the shipped monster tables
    Aux::ScriptedDialogBackend m_Dialogs;
    Vozurur::Player* m_pHero = nullptr;

private:
    static bool RecordURL(const Utils::String& url)
    {
        OpenedURLs().push_back(url);
        return true;
    }

    static Utils::DBCFile* MapTable(const std::vector<i32>& emptyRows, const std::string& suffix,
                                    const std::string& fileName)
    {
        TestSupport::DbcWriter writer({"id", "label", "map", "id0", "id1", "id2", "id3", "r7", "r8", "damage"});
        for (i32 nRow = 0; nRow < 49; ++nRow) {
            std::string map = MapFileOf(nRow / 7, nRow % 7);
            map.insert(map.size() - 5, suffix);
            bool bEmpty = false;
            for (const i32 nEmpty : emptyRows)
                bEmpty = bEmpty || nEmpty == nRow;
            writer.AddRow({nRow, "x", bEmpty ? std::string() : map, 11, 12, 0, 0, 0, 0, 5});
        }
        // Read from a folder of its own, beside the mounted packs.
        TestSupport::TempFolder folder("stage-tables");
        TestSupport::WriteFile(folder.path() + "/" + fileName, writer.Bytes());
        Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
        EXPECT_EQ(0u, fileSystem->Mount(Vfs::FolderContainer::Create(folder.path().c_str())));
        Utils::DBCFile* const table = Utils::DBCFile::create(Utils::String(fileName.c_str()));
        EXPECT_TRUE(table->load(fileSystem)) << fileName;
        return table;
    }

    struct SavedLevels
    {
        i32 m_nStage = 0;
        i32 m_nChapter = 0;
        bool m_bFirstBossWin = false;
        std::vector<i32> m_Random;
        Utils::DBCFile* m_pNormal = nullptr;
        Utils::DBCFile* m_pNightmare = nullptr;
    };
    struct SavedHero
    {
        u32 m_nGolds, m_nStars, m_nStageStars, m_nReliveCoins, m_nCurrentHP, m_nMaxHP;
        bool m_bHasKey;
    };

    SavedLevels m_SavedLevels;
    u32 m_nInstalled = 0;
    SavedHero m_SavedHero = {};
    Vozurur::Player* m_pSavedPlayer = nullptr;
    i32 m_nSavedLiving = 0;
    Phys::PhysicsDevice* m_pSavedPhysics = nullptr;
    bool m_bSavedBanner = false;
    Aux::DialogBackend* m_pSavedDialogs = nullptr;
    Utils::OpenURLHandler m_SavedOpener = nullptr;
    Utils::ParamMap m_SavedAppInfo;
};

} // namespace StageFixtures
