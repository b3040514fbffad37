#pragma once
// The game as the program runs it, inside a test: the build's packed archives
// linked into the test's bundle folder, and everything the game's start-up
// registers or changes in the engine's singletons taken back afterwards, so
// the next test (or the next run of the program) starts clean.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <iterator>
#include <string>

#include "Component/cu_ComponentService.h"
#include "Engine/Input/core_JoyStickMapper.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Input/core_iOSJoyStick.h"
#include "Engine/Runtime/core_Configs.h"
#include "Engine/UI/core_FuiWindow.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "LibAux/Notification/os_LocalNotification.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_LibVozurur.h"
#include "Vozurur/Game/voz_WindowKeys.h"
#include "Vozurur/Services/voz_LevelTable.h"

namespace ShippedGame {

const char* const AD_INFLUENCE = "Aux.AdInfluence";

const char* const GAME_CLASSES[] = {
    "Vozurur.Entity",      "Vozurur.Player",      "Vozurur.RunMonster",  "Vozurur.Archer",      "Vozurur.FlyMonster1",
    "Vozurur.Moving",      "Vozurur.Arrow",       "Vozurur.Sign",        "Vozurur.Repawn",      "Vozurur.Item",
    "Vozurur.FlyMonster",  "Vozurur.RunMonster1", "Vozurur.RunMonster2", "Vozurur.RunMonster3", "Vozurur.RunMonster4",
    "Vozurur.FlyMonster2", "Vozurur.Chop",        "Vozurur.Boss1",       "Vozurur.Boss2",       "Vozurur.Boss3",
    "Vozurur.Boss4",       "Vozurur.Boss5",       "Vozurur.Boss6",       "Vozurur.Boss7",
};

// The program's settings store emptied, so nothing one test read stays for the next.
inline void EmptyProgramSettings()
{
    Utils::Settings empty;
    empty.setFileName("empty-settings.dat");
    ASSERT_EQ(0u, empty.Save());
    Utils::Settings* const settings = Utils::Settings::getInstance();
    settings->setFileName("empty-settings.dat");
    ASSERT_EQ(0u, settings->Load());
    settings->setFileName(Utils::String());
}

// The shipped archives and the loose music beside them in the test's bundle
// folder, beside what a test adds.
inline void LinkShippedContent()
{
    const std::string bundle = TestSupport::BundleFolder();
    DIR* const folder = opendir(ENGINE_CONTENT_DIR);
    ASSERT_NE(nullptr, folder);
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        const std::string type = name.size() > 4 ? name.substr(name.size() - 4) : std::string();
        if (type != ".lpk" && type != ".mp3")
            continue;
        const std::string target = std::string(ENGINE_CONTENT_DIR) + "/" + name;
        ASSERT_EQ(0, symlink(target.c_str(), (bundle + "/" + name).c_str()));
    }
    closedir(folder);
}

// Made before the game starts, undone after it ended: what its start-up
// registers (classes, window keys, controller keys) and the singletons it
// changes.
class Scope
{
public:
    Scope()
    {
        m_bAdInfluenceKnown = CU::ComponentService::getInstance()->FindClass(AD_INFLUENCE) != nullptr;
        m_SavedInfo = Aux::InfoDictionary::getInstance()->GetAppInfo();
        m_pSavedAdDelegate = Aux::AdBannerLoader::getInstance()->m_pDelegate;
        m_pSavedResourceDelegate = Rd::RenderDevice::getInstance()->GetResourceManager()->GetDelegate();
        m_bSavedMultiTouch = Core::iOSInput::getInstance()->IsMultiTouchEnabled();
        m_nSavedCursor = Core::Configs::get(Core::Configs::CONFIG_CURSOR);
        EmptyProgramSettings();
        OS::LocalNotification::getInstance()->cancelAll();
        LinkShippedContent();
    }

    ~Scope()
    {
        const Vozurur::WindowKey* const keys = Vozurur::GetWindowKeys();
        for (u32 i = 0; i < Vozurur::WINDOW_KEY_COUNT; ++i)
            Core::FuiWindow::RegisterDelegate(Utils::String(keys[i].key), nullptr);
        CU::ComponentService* const classes = CU::ComponentService::getInstance();
        for (auto it = std::rbegin(GAME_CLASSES); it != std::rend(GAME_CLASSES); ++it)
            classes->UnregisterClass(Utils::String(*it));
        if (!m_bAdInfluenceKnown)
            classes->UnregisterClass(AD_INFLUENCE);
        Core::JoyStickMapper::getInstance()->ClearMappings();
        Core::iOSJoyStick::Shutdown();
        OS::LocalNotification::getInstance()->cancelAll();
        Aux::InfoDictionary::getInstance()->SetAppInfo(m_SavedInfo);
        Aux::AdBannerLoader::getInstance()->m_pDelegate = m_pSavedAdDelegate;
        Rd::RenderDevice::getInstance()->GetResourceManager()->SetDelegate(m_pSavedResourceDelegate);
        Core::iOSInput::getInstance()->EnableMultiTouch(m_bSavedMultiTouch);
        Core::Configs::set(Core::Configs::CONFIG_CURSOR, m_nSavedCursor);
        EmptyProgramSettings();
        // What a stage left in the game's singletons is gone with a program
        // that ends: the next test starts as a new program does, also after a
        // test that stopped half-way through a boss's win.
        Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
        levels->m_bFirstBossWin = false;
        levels->m_nChapter = 0;
        levels->m_nStage = 0;
        Vozurur::AMode::getInstance()->m_nLivingMonsters = 0;
    }

    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    bool m_bAdInfluenceKnown = false;
    Utils::ParamMap m_SavedInfo;
    Aux::AdKit::Delegate* m_pSavedAdDelegate = nullptr;
    Base::BaseResourceManager::Delegate* m_pSavedResourceDelegate = nullptr;
    bool m_bSavedMultiTouch = false;
    i32 m_nSavedCursor = 0;
};

} // namespace ShippedGame
