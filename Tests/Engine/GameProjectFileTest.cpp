// The project file: the layout choice (which layout, the device type it
// becomes, the main view's size, the viewport refit after the new type), the
// scenes with their windows, colours and levels, custom fonts, the results and
// messages of a load, and filling a scene (its main window, show sequence at
// its first frame) or loading one window of the current scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Component/cu_ValueSet.h"
#include "CutSceneFixtures.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/CutScene/core_CutSceneTrack.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Text/core_FontCache.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "RenderDevice/rd_RenderContext.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/DeviceScope.h"
#include "TestSupport/DirectorFixtures.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "TestSupport/TempFolders.h"
#include "TestSupport/WndFileWriter.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "SizedContext.h"
#include "ViewContentScope.h"

using Core::GameProjectFile;
using TestSupport::RecordingScene;

namespace {

const Utils::String NONE;

// A render context whose design size follows Resize, and that notes the device
// type at each AdjustViewport.
class LayoutContext : public SceneFixtures::SizedContext
{
public:
    explicit LayoutContext(Utils::Dim<int> size) : SizedContext(size) {}

    u32 Resize(const Rd::RenderContextParams& params) override
    {
        ++m_nResizes;
        return SizedContext::Resize(params);
    }
    void AdjustViewport() override { m_AdjustedAt.push_back(Utils::SystemInfo::getInstance()->GetDeviceType()); }

    int m_nResizes = 0;
    std::vector<u32> m_AdjustedAt; // the device type at each refit
};

// A controller that notes its hooks; on creation it gives its window the
// cutscene the test asked for.
struct ControllerLog
{
    static std::vector<std::string>* s_pJournal;
    static std::function<void(Core::FuiWindow*)> s_OnCreate;
};
std::vector<std::string>* ControllerLog::s_pJournal = nullptr;
std::function<void(Core::FuiWindow*)> ControllerLog::s_OnCreate;

class LoggingController : public Core::FuiWindowDelegate
{
public:
    static Core::FuiWindowDelegate* Make() { return new LoggingController(); }
    void onCreate() override
    {
        Note("create");
        if (ControllerLog::s_OnCreate)
            ControllerLog::s_OnCreate(GetWindow());
    }
    void onShow() override { Note("show"); }
    void onActive() override { Note("active"); }

private:
    void Note(const char* hook)
    {
        if (ControllerLog::s_pJournal)
            ControllerLog::s_pJournal->push_back(std::string(GetWindow()->getName()) + ":" + hook);
    }
};

// The device type, orientation and custom font names a test changes, put back.
class DeviceScope : public TestSupport::DeviceScope
{
public:
    ~DeviceScope() { Core::FontCache::getInstance()->ReleaseAll(); }
};

class ProjectFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Handlers.AddEngineHandlers();
        m_Folder = TestSupport::MakeTempFolder("project");
        ControllerLog::s_pJournal = &m_Journal;
    }
    void TearDown() override
    {
        ControllerLog::s_pJournal = nullptr;
        ControllerLog::s_OnCreate = nullptr;
        UnbindView();
        Vfs::FileSystem::getInstance()->UnmountAll();
        TestSupport::RemoveTree(m_Folder);
    }

    // The files, then a fresh mount beside the shipped core pack.
    void Write(const std::string& name, const std::string& text)
    {
        TestSupport::WriteFile(m_Folder + "/" + name, text);
        Remount();
    }
    void WriteWindow(const std::string& name)
    {
        TestSupport::WriteFile(m_Folder + "/" + name, TestSupport::WriteSampleWndFile());
        Remount();
    }
    void Remount()
    {
        Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(std::string(ENGINE_CONTENT_DIR) + "/core.lpk"))));
        ASSERT_EQ(0u, fileSystem->Mount(Vfs::FolderContainer::Create(m_Folder.c_str())));
    }
    u32 Load(const std::string& name) { return GameProjectFile::getInstance()->Load(Utils::String(name)); }

    // A main render system on a context of that design size, current and the
    // root's, as at start-up.
    void BindView(Utils::Dim<int> size)
    {
        m_pContext = new LayoutContext(size);
        m_pSystem = Core::RenderSystem::Create();
        m_pContext->AddRef();
        m_pSystem->SetRenderContext(m_pContext);
        Core::__PTR_GLOBAL->pCurrentRenderSystem = m_pSystem;
        m_pSavedContext = Core::Root::getInstance()->pDefaultRenderContext;
        Core::Root::getInstance()->pDefaultRenderContext = m_pContext;
    }
    void UnbindView()
    {
        if (!m_pSystem)
            return;
        Core::Root::getInstance()->pDefaultRenderContext = m_pSavedContext;
        Utils::SafeRelease(m_pSystem);
        Utils::SafeRelease(m_pContext);
    }
    Utils::Dim<int> ViewSize() const { return m_pSystem->GetViewSettings()->GetSize(); }

    static const GameProjectFile::SSceneData& Scene(const char* name)
    {
        static const GameProjectFile::SSceneData s_None;
        const GameProjectFile::SSceneData* const scene = GameProjectFile::getInstance()->GetScene(Utils::String(name));
        EXPECT_NE(scene, nullptr) << name;
        return scene ? *scene : s_None;
    }

    UIFixtures::ViewContentScope m_Content; // the headless device; windows' views need the core pictures
    TestSupport::ScopedFileHandlers m_Handlers;
    std::vector<std::string> m_Journal;     // outlives the scenes the director still holds
    TestSupport::DirectorScope m_Director;
    DeviceScope m_Device;
    std::string m_Folder;
    LayoutContext* m_pContext = nullptr;
    Core::RenderSystem* m_pSystem = nullptr;
    Rd::RenderContext* m_pSavedContext = nullptr;
};

const char* const IPHONE5_FOR_IPHONE6 = R"(<Project>
  <DeviceInfo>
    <ui_iphone6 Screen="1334,750">0</ui_iphone6>
    <ui_iphone5 Screen="%s">1</ui_iphone5>%s
  </DeviceInfo>
  <Scene Name="main">
    <Window Name="MainWindow"><ui_iphone6>ui/main6.wnd</ui_iphone6><ui_iphone5>ui/main5.wnd</ui_iphone5></Window>
    <Window Name="Help"><ui_iphone5>ui/help5.wnd</ui_iphone5></Window>
  </Scene>
</Project>)";

std::string Format(const char* pattern, const char* a, const char* b)
{
    char text[2048];
    std::snprintf(text, sizeof(text), pattern, a, b);
    return text;
}

struct LayoutCase
{
    const char* what;
    u32 device;                  // the device type before the load
    std::string file;
    const char* layout;          // the layout element chosen
    u32 deviceAfter;
    Utils::Dim<int> view;        // the main view afterwards (starts at 1136 x 640)
    std::vector<u32> adjustedAt; // the device type at each viewport refit
    const char* mainWindow;      // its path in the scene "main"
};

TEST_F(ProjectFileTest, TheLayoutChoiceSetsTheDeviceTypeBeforeTheViewportIsRefitted)
{
    const LayoutCase cases[] = {
        {"own layout unsupported: the first supported fallback, the device's own size", 6,
         Format(IPHONE5_FOR_IPHONE6, "1136,640", ""), "ui_iphone5", 5, {1334, 750}, {5}, "ui/main5.wnd"},
        {"a portrait design turns the view", 6, Format(IPHONE5_FOR_IPHONE6, "640,1136", ""), "ui_iphone5", 5,
         {750, 1334}, {5}, "ui/main5.wnd"},
        {"a fixed layout makes no choice", 6, Format(IPHONE5_FOR_IPHONE6, "1136,640", "<layout>1</layout>"),
         "ui_iphone6", 6, {1136, 640}, {}, "ui/main6.wnd"},
        {"no layout information", 6, "<P><Scene Name=\"main\"><Window Name=\"MainWindow\"><ui_iphone6>a.wnd"
                                     "</ui_iphone6></Window></Scene></P>",
         "ui_iphone6", 6, {1136, 640}, {}, "a.wnd"},
        {"nothing supported: the own layout, portrait whatever its design size", 6,
         "<P><DeviceInfo><ui_iphone6 Screen=\"1334,750\">0</ui_iphone6><ui_iphone5>0</ui_iphone5></DeviceInfo>"
         "<Scene Name=\"main\"/></P>",
         "ui_iphone6", 6, {750, 1334}, {}, nullptr},
        {"the own layout at the size the view has", 5,
         "<P><DeviceInfo><ui_iphone5 Screen=\"1136,640\">1</ui_iphone5></DeviceInfo></P>", "ui_iphone5", 5,
         {1136, 640}, {}, nullptr},
        {"windows read before the layout information keep the device's names", 6,
         "<P><Scene Name=\"main\"><Window Name=\"MainWindow\"><ui_iphone5>5.wnd</ui_iphone5><ui_iphone6>6.wnd"
         "</ui_iphone6></Window></Scene><DeviceInfo><ui_iphone5 Screen=\"1136,640\">1</ui_iphone5></DeviceInfo></P>",
         "ui_iphone5", 5, {1334, 750}, {5}, "6.wnd"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        Utils::SystemInfo::getInstance()->SetDeviceType(c.device);
        BindView(Utils::Dim<int>(1136, 640));
        Write("game.proj", c.file);
        ASSERT_EQ(Load("game.proj"), 0u);
        GameProjectFile* const project = GameProjectFile::getInstance();
        EXPECT_EQ(project->GetLayoutName(), Utils::String(c.layout));
        EXPECT_EQ(Utils::SystemInfo::getInstance()->GetDeviceType(), c.deviceAfter);
        EXPECT_EQ(ViewSize(), c.view);
        EXPECT_EQ(m_pContext->m_AdjustedAt, c.adjustedAt);
        if (c.mainWindow) {
            EXPECT_EQ(Scene("main").m_Windows.at(Utils::String("MainWindow")), Utils::String(c.mainWindow));
        }
        UnbindView();
    }
}

TEST_F(ProjectFileTest, WindowsWithoutAPathForTheLayoutGetAnEmptyOneAndScenesAfterwardsTakeItsSize)
{
    Utils::SystemInfo::getInstance()->SetDeviceType(6);
    BindView(Utils::Dim<int>(1136, 640));
    Write("game.proj", Format(IPHONE5_FOR_IPHONE6, "1136,640", "<layout>1</layout>"));
    ASSERT_EQ(Load("game.proj"), 0u);
    EXPECT_EQ(Scene("main").m_Windows.at(Utils::String("Help")), NONE);

    Write("game.proj", Format(IPHONE5_FOR_IPHONE6, "1136,640", ""));
    ASSERT_EQ(Load("game.proj"), 0u);
    Utils::RefPtr<Core::CScene> scene(Core::CScene::Create());
    EXPECT_EQ(scene->GetLogicalWidth(), 1136);
    EXPECT_EQ(scene->GetLogicalHeight(), 640);
}

TEST_F(ProjectFileTest, ResultsAndMessagesOfALoad)
{
    Write("game.proj", "<P><Scene Name=\"main\"/></P>");
    Write("broken.proj", "<P");
    Write("game.xml", "<P><Scene Name=\"other\"/></P>");
    struct Case
    {
        const char* file;
        u32 result;
        const char* message; // null: nothing logged
    };
    const Case cases[] = {
        {"game.proj", 0, "Loading game project file [game.proj] done!"},
        {"missing.proj", 31, "Loading game project file [missing.proj] failed, file does not exist."},
        {"broken.proj", 6, "Loading game project file [broken.proj] failed, not a valid game project file."},
        {"game.xml", 31, nullptr},
        {"game", 31, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(Load("game.proj"), 0u);
        ASSERT_TRUE(GameProjectFile::getInstance()->HasScene(Utils::String("main")));
        TestSupport::LogCapture log;
        EXPECT_EQ(Load(c.file), c.result);
        if (c.message) {
            EXPECT_TRUE(log.has(c.message));
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
        // Every load starts empty: a failed one leaves nothing.
        EXPECT_EQ(GameProjectFile::getInstance()->HasScene(Utils::String("main")), c.result == 0);
        EXPECT_EQ(GameProjectFile::getInstance()->GetFileName(), Utils::String(c.result == 0 ? c.file : ""));
    }
    // Parse reads any name.
    EXPECT_EQ(GameProjectFile::getInstance()->Parse(Utils::String("game.xml")), 0u);
    EXPECT_TRUE(GameProjectFile::getInstance()->HasScene(Utils::String("other")));
}

TEST_F(ProjectFileTest, ScenesKeepTheirFirstDefinitionColourAndLevel)
{
    Write("game.proj", R"(<Game>
      <Scene Name="main">
        <Window Name="MainWindow"><ui_pc>first.wnd</ui_pc><ui_pc>last.wnd</ui_pc></Window>
        <Window Name="MainWindow"><ui_pc>again.wnd</ui_pc></Window>
        <level>map/town.tmap</level>
        <color>255,0,0,255</color>
        <Extra>skipped</Extra>
      </Scene>
      <Scene Name="main"><color>0,255,0,255</color></Scene>
      <Scene Name="short"><color>51,102</color></Scene>
      <Scene Name="plain"/>
      <Unknown/>
    </Game>)");
    Utils::SystemInfo::getInstance()->SetDeviceType(Utils::SystemInfo::DEVICE_PC);
    ASSERT_EQ(Load("game.proj"), 0u);
    EXPECT_EQ(GameProjectFile::getInstance()->GetScenes().size(), 3u);
    const GameProjectFile::SSceneData& main = Scene("main");
    EXPECT_EQ(main.m_Windows.size(), 1u);
    EXPECT_EQ(main.m_Windows.at(Utils::String("MainWindow")), Utils::String("last.wnd"));
    EXPECT_EQ(main.m_Level, Utils::String("map/town.tmap"));
    EXPECT_EQ(main.m_Colour, Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
    // Missing components are full rather than undefined.
    EXPECT_EQ(Scene("short").m_Colour, Math::ColourValue(0.2f, 0.4f, 1.0f, 1.0f));
    EXPECT_EQ(Scene("plain").m_Colour, Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(Scene("plain").m_Windows.empty());
}

TEST_F(ProjectFileTest, CustomFontsRegisterEveryNameBetweenTheSeparators)
{
    Write("game.proj", "<P><Generic><CustomFonts>A;B;;C</CustomFonts><CustomFonts/></Generic></P>");
    std::vector<Utils::String> before;
    Core::FontCache::getInstance()->GetFontNames(before);
    ASSERT_EQ(Load("game.proj"), 0u);
    std::vector<Utils::String> after;
    Core::FontCache::getInstance()->GetFontNames(after);
    std::vector<Utils::String> added;
    for (const Utils::String& name : after)
        if (std::find(before.begin(), before.end(), name) == before.end())
            added.push_back(name);
    EXPECT_EQ(added, (std::vector<Utils::String>{"A", "B", "C"}));
}

// ---- filling scenes --------------------------------------------------------------------

// A project whose scene "main" lists a main window and a second window, and
// the scene "plain" with no window.
class SceneLoadTest : public ProjectFileTest
{
protected:
    void SetUp() override
    {
        ProjectFileTest::SetUp();
        Utils::SystemInfo::getInstance()->SetDeviceType(Utils::SystemInfo::DEVICE_PC);
        WriteWindow("ui/main.wnd");
        WriteWindow("ui/help.wnd");
        Write("game.proj", R"(<P>
          <Scene Name="main">
            <Window Name="MainWindow"><ui_pc>ui/main.wnd</ui_pc></Window>
            <Window Name="Help"><ui_pc>ui/help.wnd</ui_pc></Window>
            <Window Name="Shop"><ui_pc>ui/help.wnd</ui_pc></Window>
            <Window Name="Broken"><ui_pc>ui/missing.wnd</ui_pc></Window>
            <color>0,0,255,255</color>
          </Scene>
          <Scene Name="plain"/>
        </P>)");
        ASSERT_EQ(Load("game.proj"), 0u);
        Core::FuiWindow::RegisterDelegate(Utils::String("main~MainWindow"), &LoggingController::Make);
        Core::FuiWindow::RegisterDelegate(Utils::String("main~Help"), &LoggingController::Make);
        Core::FuiWindow::RegisterDelegate(Utils::String("main~Shop"), &LoggingController::Make);
    }
    void TearDown() override
    {
        Core::FuiWindow::RegisterDelegate(Utils::String("main~MainWindow"), nullptr);
        Core::FuiWindow::RegisterDelegate(Utils::String("main~Help"), nullptr);
        Core::FuiWindow::RegisterDelegate(Utils::String("main~Shop"), nullptr);
        ProjectFileTest::TearDown();
    }

    // A sequence of the window's cutscene whose frame 0 hides the window's
    // layer "layer0" and whose frame 5 shows it again.
    static void AddSequence(Core::FuiWindow* window, const char* name)
    {
        if (!window->GetCutScene())
            window->SetCutScene(Core::CutScene::create());
        Core::CutSceneSequence* const sequence = CutSceneFixtures::MakeSequence(30, name);
        Core::Node* const layer = window->getChild(Utils::String("layer0"));
        Core::CutSceneTrack* const track =
            CutSceneFixtures::AddTrack(sequence, Core::CutSceneTrack::TYPE_TARGET, layer);
        for (const std::pair<u32, bool>& step : {std::make_pair(0u, false), std::make_pair(5u, true)}) {
            CU::IValueSet* const values = CutSceneFixtures::Values();
            values->add("Visible", step.second);
            CutSceneFixtures::AddCommand(track, CutSceneFixtures::MakeCommand("Core.CsCmd_NodeVisible", step.first, values));
        }
        window->GetCutScene()->addAnimation(sequence); // takes the reference
    }
    static bool LayerVisible(Core::FuiWindow* window)
    {
        return window->getChild(Utils::String("layer0"))->isVisible();
    }
};

TEST_F(SceneLoadTest, OnlyTheMainWindowLoadsThenTheSceneIsShownLoadedAndPosed)
{
    ControllerLog::s_OnCreate = [](Core::FuiWindow* window) { AddSequence(window, "OnShow"); };
    Utils::RefPtr<RecordingScene> scene(RecordingScene::Make("main", &m_Journal));
    bool bLoadSawShownWindow = false;
    scene->m_OnLoad = [&](RecordingScene* loading) {
        Core::FuiWindow* const main = loading->GetMainWindow();
        // Shown already, on top, and not yet posed by the show sequence.
        bLoadSawShownWindow = main && loading->GetTopWindow() == main && main->isVisible() && LayerVisible(main);
    };
    TestSupport::LogCapture log;
    ASSERT_EQ(GameProjectFile::getInstance()->LoadScene(scene.get(), Utils::String("main")), 0u);
    EXPECT_TRUE(log.has("Now loading scene [main] from gameproject file [game.proj]..."));
    EXPECT_TRUE(log.has("Loading window [ui/main.wnd]."));
    EXPECT_TRUE(log.has("Window [ui/main.wnd] load okay."));
    EXPECT_FALSE(log.contains("help.wnd"));

    EXPECT_EQ(m_Journal, (std::vector<std::string>{"MainWindow:create", "MainWindow:show", "MainWindow:active",
                                                     "main:load"}));
    EXPECT_TRUE(bLoadSawShownWindow);
    Core::FuiWindow* const main = scene->GetMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getName(), Utils::String("MainWindow"));
    EXPECT_EQ(scene->FindWindow(Utils::String("Help")), nullptr);
    EXPECT_EQ(scene->GetName(), Utils::String("main"));
    EXPECT_EQ(scene->GetClearColour(), Math::ColourValue(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_FALSE(LayerVisible(main)) << "the show sequence's frame 0 is applied";
}

TEST_F(SceneLoadTest, WithoutAShowSequenceTheDefaultOneGivesTheFirstPose)
{
    for (const bool bDefault : {true, false}) {
        SCOPED_TRACE(bDefault);
        ControllerLog::s_OnCreate = [bDefault](Core::FuiWindow* window) {
            AddSequence(window, bDefault ? "(default)" : "Other");
        };
        Utils::RefPtr<RecordingScene> scene(RecordingScene::Make("main", nullptr));
        ASSERT_EQ(GameProjectFile::getInstance()->LoadScene(scene.get(), Utils::String("main")), 0u);
        EXPECT_EQ(LayerVisible(scene->GetMainWindow()), !bDefault);
    }
}

TEST_F(SceneLoadTest, AnUnknownSceneIsRefusedAndLeavesTheSceneAsItWas)
{
    Utils::RefPtr<RecordingScene> scene(RecordingScene::Make("x", &m_Journal));
    TestSupport::LogCapture log;
    EXPECT_EQ(GameProjectFile::getInstance()->LoadScene(scene.get(), Utils::String("nowhere")), 31u);
    EXPECT_TRUE(log.has("Loading failed, scene [nowhere] does not exist."));
    EXPECT_TRUE(m_Journal.empty());
    EXPECT_EQ(scene->GetName(), NONE);
    EXPECT_EQ(scene->GetMainWindow(), nullptr);
    EXPECT_EQ(scene->GetClearColour(), Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));

    // A scene without windows still loads.
    EXPECT_EQ(GameProjectFile::getInstance()->LoadScene(scene.get(), Utils::String("plain")), 0u);
    EXPECT_EQ(m_Journal, std::vector<std::string>{"x:load"});
}

TEST_F(SceneLoadTest, WindowsOfTheCurrentSceneLoadWhenFirstShown)
{
    // Without a current scene nothing loads.
    EXPECT_EQ(GameProjectFile::getInstance()->LoadWindow(Utils::String("Help")), nullptr);

    // The switch's incoming scene is the current one while the switch runs.
    Core::Director* const director = Core::Director::getInstance();
    RecordingScene* const scene = RecordingScene::Make("main", &m_Journal);
    ASSERT_EQ(director->SwitchScene(scene, Utils::String("main"), nullptr), 1u);
    director->ProcessPendingSwitch();
    ASSERT_EQ(director->GetCurrentScene(), scene);
    m_Journal.clear();

    scene->ShowWindow(Utils::String("Help"));
    Core::FuiWindow* const help = scene->FindWindow(Utils::String("Help"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(scene->GetTopWindow(), help);
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"Help:create", "Help:show", "Help:active"}));
    ASSERT_NE(help->GetDelegate(), nullptr);
    EXPECT_EQ(help->GetDelegate()->GetScene(), scene);

    // Unknown or unloadable windows show nothing; a window manager of
    // another scene loads nothing into the current one.
    TestSupport::LogCapture log;
    scene->ShowWindow(Utils::String("Nowhere"));
    scene->ShowWindow(Utils::String("Broken"));
    EXPECT_EQ(scene->FindWindow(Utils::String("Broken")), nullptr);
    EXPECT_TRUE(log.has("Loading window [ui/missing.wnd]."));
    EXPECT_FALSE(log.contains("load okay"));
    Utils::RefPtr<Core::CScene> other(Core::CScene::Create());
    other->ShowWindow(Utils::String("MainWindow"));
    EXPECT_EQ(other->FindWindow(Utils::String("MainWindow")), nullptr);
    EXPECT_EQ(scene->GetWindowManager()->GetRootNode()->getChildNodes().size(), 2u);
}

TEST_F(SceneLoadTest, APoppedWindowWhoseCloseEndedComesBackFreshWithoutItsWayBack)
{
    Core::Director* const director = Core::Director::getInstance();
    RecordingScene* const scene = RecordingScene::Make("main", nullptr);
    ASSERT_EQ(director->SwitchScene(scene, Utils::String("main"), nullptr), 1u);
    director->ProcessPendingSwitch();
    Core::HandlersMgr* const handlers = Core::HandlersMgr::getInstance();

    scene->PushWindow(Utils::String("Help"));
    handlers->Dispatch(); // the main window's close ends: it leaves the stack and stays loaded
    scene->PushWindow(Utils::String("Shop"));
    handlers->Dispatch(); // Help's close ends: it is unloaded
    EXPECT_EQ(scene->FindWindow(Utils::String("Help")), nullptr);
    EXPECT_EQ(scene->FindWindow(Utils::String("Shop"))->GetReturnWindowName(), Utils::String("Help"));

    m_Journal.clear();
    scene->PopWindow(NONE);
    Core::FuiWindow* const help = scene->FindWindow(Utils::String("Help"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"Help:create", "Help:show", "Help:active"}));
    EXPECT_TRUE(help->GetReturnWindowName().empty()) << "a fresh window has no way back";
    handlers->Dispatch();

    // Its pop only closes it: nothing lies below.
    m_Journal.clear();
    scene->PopWindow(NONE);
    handlers->Dispatch();
    EXPECT_TRUE(m_Journal.empty());
    EXPECT_TRUE(scene->GetWindowManager()->GetVisibleWindows().empty());
    EXPECT_NE(scene->GetMainWindow(), nullptr);
}

} // namespace
