#pragma once
// The game's runnable started inside the application over the shipped
// content, on a headless view of the default screen (1024 x 768), with fresh
// settings: what a test of the whole game starts from. Everything the start
// registers (classes, window keys, controller keys, delegates) is taken back
// when the test ends.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "LibAux/App/aux_Application.h"
#include "RenderDevice/rd_GraphicsView.h"
#include "TestSupport/ScopedEnv.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Game/voz_LibVozurur.h"

#include "ShippedGame.h"

namespace GameApp {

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

class StartedGame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pGame = new LibVozurur();
        Aux::SetupApplication(m_pGame, std::vector<Utils::String>());
    }

    void TearDown() override
    {
        if (Aux::Application::getInstance()->IsStarted())
            Terminate();
        delete m_pGame; // never started
        Aux::SetupApplication(nullptr, std::vector<Utils::String>());
        Utils::SafeRelease(m_pView);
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
    ShippedGame::Scope m_Shipped; // what the start registers, taken back after the game ended
    LibVozurur* m_pGame = nullptr; // deletes itself at exit
    Rd::GraphicsProtocal* m_pView = nullptr;
};

} // namespace GameApp
