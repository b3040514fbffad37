// The game's runnable inside a started application over the shipped content:
// what its start-up wires (classes, window keys, controller keys, language,
// delegates, the title scene), what its exit gives back and saves. Each test
// leaves the application destroyed and takes back what the game registered.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Component/cu_LoaderRegistry.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Input/core_JoyStickMapper.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Input/core_iOSJoyStick.h"
#include "Engine/Runtime/core_Configs.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/UI/core_FuiWindow.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "LibAux/App/aux_Application.h"
#include "LibAux/Notification/os_LocalNotification.h"
#include "LibAux/Notification/os_LocalNotificationStore.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "RenderDevice/rd_GraphicsView.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/ObjFileWriter.h"
#include "TestSupport/ScopedEnv.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Game/voz_LibVozurur.h"
#include "Vozurur/Game/voz_WindowKeys.h"
#include "Vozurur/Services/voz_AdManager.h"
#include "Vozurur/Services/voz_MyResDelegate.h"

#include "../Vozurur/Windows/ControllerClasses.h"
#include "ShippedGame.h"

namespace {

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

const char* const HERO_KEYS[] = {"PlayerLevel", "CurrentExp", "CurrentHP", "Golds", "Stars", "ReliveCoin",
                                 "arm",         "armor",      "shoes",     "ring",  "necklace"};

// The settings file as a fresh store reads it.
std::map<std::string, std::string> SavedSettings()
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

void SaveSettings(const std::map<std::string, i32>& values)
{
    Utils::Settings settings;
    settings.setFileName(LibVozurur::SETTINGS_FILE);
    for (const auto& value : values)
        settings.SetInt(Utils::String(value.first.c_str()), value.second);
    ASSERT_EQ(0u, settings.Save());
}

class GameStart : public ::testing::Test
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
    ShippedGame::Scope m_Shipped;
    LibVozurur* m_pGame = nullptr; // deletes itself at exit
    Rd::GraphicsProtocal* m_pView = nullptr;
};

} // namespace

TEST_F(GameStart, AFirstRunWiresTheGameSavesANewGameAndOpensTheTitleScene)
{
    EXPECT_EQ("LibVozurur", std::string(m_pGame->m_Name.c_str()));
    EXPECT_EQ("LibVozurur", std::string(m_pGame->m_SecondName.c_str()));
    EXPECT_EQ(1, m_pGame->m_bActive);
    // A notification an earlier run left is withdrawn by the start.
    {
        OS::LocalNotification earlierRun;
        OS::LocalNotification::SNotify stale;
        stale.id = "1day";
        stale.fireTime = Utils::Time(Utils::Time::Now().Get() + 86400);
        ASSERT_TRUE(earlierRun.schedule(&stale));
    }
    Core::Configs::set(Core::Configs::CONFIG_CURSOR, 1);

    TestSupport::LogCapture log;
    ASSERT_EQ(0u, Start());
    EXPECT_TRUE(log.has("Loading game project file [vozurur.proj] done!"));
    EXPECT_EQ(0, Core::Configs::get(Core::Configs::CONFIG_CURSOR));
    EXPECT_TRUE(OS::LocalNotificationStore::Load().empty());
    EXPECT_TRUE(log.has("LibVozurur: no [AppInfoHost] in the information file; no application information is asked for."));
    EXPECT_TRUE(LibVozurur::DevelopmentContentFolder().empty()) << "only development builds look beside the build";

    for (const char* name : ShippedGame::GAME_CLASSES)
        EXPECT_NE(nullptr, CU::ComponentService::getInstance()->FindClass(Utils::String(name))) << name;
    EXPECT_EQ(static_cast<Aux::AdKit::Delegate*>(AdManager::getInstance()), Aux::AdBannerLoader::getInstance()->m_pDelegate);
    EXPECT_EQ(static_cast<Base::BaseResourceManager::Delegate*>(MyResDelegate::getInstance()),
              Rd::RenderDevice::getInstance()->GetResourceManager()->GetDelegate());
    EXPECT_TRUE(Core::Root::getInstance()->pInputDevice->IsMultiTouchEnabled());
    EXPECT_FALSE(Aux::AdBannerLoader::getInstance()->IsShown());

    // No saved language: English, whatever the device says.
    Core::LanguagePack* const pack = Core::LanguagePack::getInstance();
    EXPECT_EQ(0u, pack->getLanguage());
    EXPECT_EQ("English", std::string(pack->getLanguageName().c_str()));
    EXPECT_FALSE(pack->GetString("push-away1").empty());

    // A new game is written at once.
    std::map<std::string, std::string> saved = SavedSettings();
    for (const char* key : HERO_KEYS)
        EXPECT_EQ(1u, saved.count(key)) << key;
    EXPECT_EQ("1", saved["w1"]);
    EXPECT_EQ("1", saved["first"]);

    // The title scene opens at the end of the frame, its main window with its controller.
    Frames(30);
    Core::CScene* const scene = Core::Director::getInstance()->GetCurrentScene();
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ("main", std::string(scene->GetName().c_str()));
    ASSERT_NE(nullptr, scene->GetMainWindow());
    EXPECT_EQ("wd_main_MainWindow", ControllerClasses::Of(scene->GetMainWindow()->GetDelegate()));
}

TEST_F(GameStart, EveryWindowKeyMakesAFreshControllerOfItsClass)
{
    ASSERT_EQ(0u, Start());
    const Vozurur::WindowKey* const table = Vozurur::GetWindowKeys();
    ASSERT_EQ(std::size(WINDOW_KEYS), size_t(Vozurur::WINDOW_KEY_COUNT));
    std::map<std::string, Core::FuiWindowDelegate*> made;
    std::vector<Core::FuiWindow*> windows;
    for (u32 i = 0; i < Vozurur::WINDOW_KEY_COUNT; ++i) {
        const char* const key = WINDOW_KEYS[i].first;
        SCOPED_TRACE(key);
        EXPECT_EQ(std::string(key), table[i].key) << "registration order";
        EXPECT_EQ(std::string(WINDOW_KEYS[i].second), table[i].controller);

        Core::FuiWindow* const window = Core::FuiWindow::Create(Utils::String("w"), Utils::Dim<float>(10.0f, 10.0f));
        windows.push_back(window);
        window->SetDelegate(Utils::String(key), nullptr);
        const Core::FuiWindowDelegate* const controller = window->GetDelegate();
        ASSERT_NE(nullptr, controller);
        EXPECT_EQ(std::string(WINDOW_KEYS[i].second), ControllerClasses::Of(controller));
        EXPECT_EQ(1u, controller->GetRefCount());
        EXPECT_EQ(window, controller->GetWindow());
        made[key] = window->GetDelegate();
    }
    const auto ClassOf = [&](const char* key) {
        return ControllerClasses::Of(made[key]);
    };
    for (const auto& pair : {std::make_pair("customs~MainWindow", "customs~hard"), std::make_pair("customs~shop", "game~shop"),
                             std::make_pair("customs~state", "game~state"), std::make_pair("main~setcontrol", "customs~setcontrol")}) {
        EXPECT_EQ(ClassOf(pair.first), ClassOf(pair.second));
        EXPECT_NE(made[pair.first], made[pair.second]) << "each window gets its own controller";
    }
    for (Core::FuiWindow* window : windows)
        window->Release();
}

TEST_F(GameStart, ControllerButtonsAndTheLeftStickPressTheHerosKeys)
{
    ASSERT_EQ(0u, Start());
    Core::EventManager* const input = Core::Root::getInstance()->pInputDevice;
    ASSERT_NE(nullptr, input);

    struct Button
    {
        u32 code;
        u32 key;
    };
    for (const Button& b : {Button{257, 36}, Button{261, 36}, Button{258, 57}, Button{260, 57}, Button{263, 30},
                            Button{264, 32}}) {
        SCOPED_TRACE(b.code);
        Core::iOSJoyStick::SendKey(b.code, true);
        EXPECT_TRUE(input->IsKeyDown(b.key));
        Core::iOSJoyStick::SendKey(b.code, false);
        EXPECT_FALSE(input->IsKeyDown(b.key));
    }

    struct Stick
    {
        float value;
        bool left;
        bool right;
    };
    for (const Stick& s : {Stick{-0.3f, true, false}, Stick{-0.31f, true, false}, Stick{-0.29f, false, false},
                           Stick{0.29f, false, false}, Stick{0.3f, false, true}, Stick{1.0f, false, true}}) {
        SCOPED_TRACE(s.value);
        Core::iOSJoyStick::SendAxis(Core::iOSJoyStick::AXIS_LEFT_X, s.value);
        EXPECT_EQ(s.left, input->IsKeyDown(30));
        EXPECT_EQ(s.right, input->IsKeyDown(32));
        Core::iOSJoyStick::SendAxis(Core::iOSJoyStick::AXIS_LEFT_X, 0.0f);
        EXPECT_FALSE(input->IsKeyDown(30));
        EXPECT_FALSE(input->IsKeyDown(32));
    }
}

TEST_F(GameStart, ASavedLanguagePicksItsColumnAndAnUnknownOneFallsBackToEnglish)
{
    struct Case
    {
        i32 saved;
        u32 language;
        const char* name;
        bool logged;
    };
    for (const Case& c : {Case{6, 6, "Español", false}, Case{1, 1, "Français", false}, Case{99, 0, "English", true},
                          Case{-7, 0, "English", true}}) {
        SCOPED_TRACE(c.saved);
        SaveSettings({{"language", c.saved}});
        TestSupport::LogCapture log;
        ASSERT_EQ(0u, Start());
        Core::LanguagePack* const pack = Core::LanguagePack::getInstance();
        EXPECT_EQ(c.language, pack->getLanguage());
        EXPECT_EQ(c.name, std::string(pack->getLanguageName().c_str()));
        EXPECT_EQ(c.logged, log.contains("is no language id; English is used."));
        Terminate();
        ShippedGame::EmptyProgramSettings();
        m_pGame = new LibVozurur();
        Aux::SetupApplication(m_pGame, std::vector<Utils::String>());
    }
}

TEST_F(GameStart, TheInformationFilesServerIsAskedAtTheFixedPath)
{
    Aux::InfoDictionary::getInstance()->SetAppInfo({{"AppInfoHost", "https://127.0.0.1:9/"}});
    TestSupport::LogCapture log;
    ASSERT_EQ(0u, Start());
    // With an address the query only waits for the network.
    EXPECT_TRUE(log.has("AppInfo::TryUpdate Failed @ Utils::InternetUtil::networkReachable()"));
    EXPECT_FALSE(log.contains("no [AppInfoHost]"));
}

TEST_F(GameStart, ExitDropsOneUseOfEachDeathModelAndSavesTheHero)
{
    // The death models as the game mode preloads them.
    TestSupport::LpkWriter models;
    for (const char* name : LibVozurur::DEATH_MODELS)
        models.AddFile(name, TestSupport::WriteSampleObjFile(0x20001));
    models.WriteTo(TestSupport::BundleFolder() + "/test-death-models.lpk");

    ASSERT_EQ(0u, Start());
    CU::LoaderRegistry* const registry = CU::LoaderRegistry::getInstance();
    for (const char* name : LibVozurur::DEATH_MODELS)
        ASSERT_EQ(1u, registry->GetPreloadCount(Utils::String(name))) << name;
    const Utils::String held("role/dead/d3.obj");
    registry->Preload(held); // a use of the test's own
    Vozurur::HeroData::getInstance()->m_nGolds = 4321;

    Terminate();
    for (const char* name : LibVozurur::DEATH_MODELS) {
        if (held == name)
            continue;
        EXPECT_FALSE(registry->IsCached(Utils::String(name))) << name;
    }
    EXPECT_EQ(1u, registry->GetPreloadCount(held)) << "a use held elsewhere keeps the model";
    registry->Unload(held);
    EXPECT_EQ("4321", SavedSettings()["Golds"]);
}

TEST_F(GameStart, TheShippedProjectHasEveryKeyedWindowAndTheTextsOfEveryLanguage)
{
    ASSERT_EQ(0u, Start());
    const Core::GameProjectFile::SceneMap& scenes = Core::GameProjectFile::getInstance()->GetScenes();
    const std::map<std::string, size_t> windowCounts = {{"main", 4}, {"game", 11}, {"customs", 12}};
    ASSERT_EQ(windowCounts.size(), scenes.size());
    for (const auto& scene : scenes)
        EXPECT_EQ(windowCounts.at(scene.first.c_str()), scene.second->m_Windows.size()) << scene.first.c_str();

    for (const auto& row : WINDOW_KEYS) {
        SCOPED_TRACE(row.first);
        const std::string key = row.first;
        const std::string sceneName = key.substr(0, key.find('~'));
        const std::string windowName = key.substr(key.find('~') + 1);
        const auto scene = scenes.find(Utils::String(sceneName.c_str()));
        ASSERT_NE(scenes.end(), scene);
        const auto file = scene->second->m_Windows.find(Utils::String(windowName.c_str()));
        ASSERT_NE(scene->second->m_Windows.end(), file);
        Core::FuiWindow* const window = Core::FuiWindow::CreateFromFile(file->second);
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(windowName, std::string(window->getName().c_str()));
        window->Release();
    }

    Core::LanguagePack* const pack = Core::LanguagePack::getInstance();
    for (const u32 language : {0u, 1u, 6u}) {
        ASSERT_EQ(0u, pack->Load(language)) << language;
        for (const char* key : {"LanguageName", "push-away1", "push-away3", "push-away7", "push-away15", "push-0101",
                                "push-0214", "push-1031", "push-1223", "push-1224", "push-1225", "push-easter",
                                "push-thanks"})
            EXPECT_FALSE(pack->GetString(Utils::String(key)).empty()) << language << " " << key;
    }
}
