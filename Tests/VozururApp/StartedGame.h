#pragma once
// The game's runnable started inside the application over the shipped
// content, on a headless view of the default screen (1024 x 768), with fresh
// settings: what a test of the whole game starts from. Everything the start
// registers (classes, window keys, controller keys, delegates) is taken back
// when the test ends.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Engine/Input/core_JoyStickMapper.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Input/core_iOSJoyStick.h"
#include "Engine/Runtime/core_Configs.h"
#include "Engine/UI/core_FuiWindow.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "LibAux/App/aux_Application.h"
#include "LibAux/Notification/os_LocalNotification.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "RenderDevice/rd_GraphicsView.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "TestSupport/ScopedEnv.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Game/voz_LibVozurur.h"

namespace GameApp {

const char* const AD_INFLUENCE = "Aux.AdInfluence";

const char* const GAME_CLASSES[] = {
    "Vozurur.Entity",      "Vozurur.Player",      "Vozurur.RunMonster",  "Vozurur.Archer",      "Vozurur.FlyMonster1",
    "Vozurur.Moving",      "Vozurur.Arrow",       "Vozurur.Sign",        "Vozurur.Repawn",      "Vozurur.Item",
    "Vozurur.FlyMonster",  "Vozurur.RunMonster1", "Vozurur.RunMonster2", "Vozurur.RunMonster3", "Vozurur.RunMonster4",
    "Vozurur.FlyMonster2", "Vozurur.Chop",        "Vozurur.Boss1",       "Vozurur.Boss2",       "Vozurur.Boss3",
    "Vozurur.Boss4",       "Vozurur.Boss5",       "Vozurur.Boss6",       "Vozurur.Boss7",
};

// The keys in registration order with the class each makes.
const std::pair<const char*, const char*> WINDOW_KEYS[] = {
    {"main~MainWindow", "wd_main_MainWindow"},       {"main~option", "wd_main_option"},
    {"main~start", "wd_main_anim"},                  {"game~MainWindow", "wd_game_MainWindow"},
    {"game~map", "wd_game_map"},                     {"game~pause", "wd_game_pause"},
    {"game~state", "wd_game_state"},                 {"game~option", "wd_game_option"},
    {"game~store", "wd_game_store"},                 {"game~shop", "wd_game_shop"},
    {"game~sure", "wd_game_determine"},              {"game~ask", "wd_game_ask"},
    {"game~rewad", "wd_game_daily"},                 {"customs~MainWindow", "wd_customs_MainWindow"},
    {"customs~game", "wd_customs_game"},             {"customs~state", "wd_game_state"},
    {"customs~option", "wd_customs_option"},         {"customs~failed", "wd_customs_failed"},
    {"customs~sccussed", "wd_customs_sccussed"},     {"customs~map", "wd_customs_map"},
    {"customs~pause", "wd_customs_pause"},           {"customs~end", "wd_game_end"},
    {"customs~hard", "wd_customs_MainWindow"},       {"customs~shop", "wd_game_shop"},
    {"main~setcontrol", "wd_control"},               {"game~setcontrol", "wd_control"},
    {"customs~setcontrol", "wd_control"},
};

// The settings file as a fresh store reads it.
inline std::map<std::string, std::string> SavedSettings()
{
    Utils::Settings settings;
    settings.setFileName(LibVozurur::SETTINGS_FILE);
    std::map<std::string, std::string> entries;
    if (settings.Load() != 0)
        return entries;
    for (const auto& entry : settings.GetEntries())
        entries[entry.first.c_str()] = entry.second.c_str();
    return entries;
}

inline void SaveSettings(const std::map<std::string, i32>& values)
{
    Utils::Settings settings;
    settings.setFileName(LibVozurur::SETTINGS_FILE);
    for (const auto& value : values)
        settings.SetInt(Utils::String(value.first.c_str()), value.second);
    ASSERT_EQ(0u, settings.Save());
}

// The program's store emptied, so nothing one test read stays for the next.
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

class StartedGame : public ::testing::Test
{
protected:
    void SetUp() override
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
        m_pGame = new LibVozurur();
        Aux::SetupApplication(m_pGame, std::vector<Utils::String>());
    }

    void TearDown() override
    {
        if (Aux::Application::getInstance()->IsStarted())
            Terminate();
        delete m_pGame; // never started
        Aux::SetupApplication(nullptr, std::vector<Utils::String>());

        for (const auto& row : WINDOW_KEYS)
            Core::FuiWindow::RegisterDelegate(Utils::String(row.first), nullptr);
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
        Utils::SafeRelease(m_pView);
    }

    // The shipped archives in the test's bundle folder, beside what a test adds.
    static void LinkShippedContent()
    {
        const std::string bundle = TestSupport::BundleFolder();
        DIR* const folder = opendir(ENGINE_CONTENT_DIR);
        ASSERT_NE(nullptr, folder);
        while (const dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".lpk") != 0)
                continue;
            const std::string target = std::string(ENGINE_CONTENT_DIR) + "/" + name;
            ASSERT_EQ(0, symlink(target.c_str(), (bundle + "/" + name).c_str()));
        }
        closedir(folder);
    }

    // The application's start-up over a headless view of the default screen.
    u32 Start()
    {
        Rd::GRAPHICS_VIEW_DESC desc;
        desc.m_bHeadless = true;
        Utils::SafeRelease(m_pView);
        m_pView = Rd::GraphicsView::viewWithFrame(desc);
        return Aux::StartApplication(m_pView);
    }

    // The application's end; the game has deleted itself.
    void Terminate()
    {
        Aux::OnApplicationTerminate();
        m_pGame = nullptr;
    }

    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Aux::Application::getInstance()->Update();
    }

    TestSupport::ScopedEnv m_Offline{"ENGINE_NETWORK_REACHABLE", "0"};
    LibVozurur* m_pGame = nullptr; // deletes itself at exit
    Rd::GraphicsProtocal* m_pView = nullptr;
    bool m_bAdInfluenceKnown = false;
    Utils::ParamMap m_SavedInfo;
    Aux::AdKit::Delegate* m_pSavedAdDelegate = nullptr;
    Base::BaseResourceManager::Delegate* m_pSavedResourceDelegate = nullptr;
    bool m_bSavedMultiTouch = false;
    i32 m_nSavedCursor = 0;
};

} // namespace GameApp
