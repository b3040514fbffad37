// The scene director over whole engine frames (the root's update, the main
// render system's frame with the director's drawing, the root's end of frame)
// on a headless screen with a clock that moves 1/60 s a frame: when a switch
// loads and enters its scene, the order of the outgoing and incoming hooks,
// switches queued in one frame, the frozen picture of the outgoing scene, the
// input device's listeners, the update order with the physics step, the
// loading scene, shutdown mid-switch, the frame-rate overlay and modal views.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Director/core_SceneTransition.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Render/core_RenderPipeline.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/RenderResources/core_ResourceCache.h"
#include "Engine/RenderResources/core_ScreenQuad.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Timer/core_Clock.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiModalView.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Engine/Visual2D/core_ColorQuad.h"
#include "RenderDevice/rd_RenderContext.h"
#include "TestSupport/DirectorFixtures.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "TestSupport/TempFolders.h"
#include "TestSupport/WndFileWriter.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Platform/util_SystemInfo.h"

using Core::CScene;
using Core::Director;
using TestSupport::RecordingScene;

namespace {

const int WIDTH = 64;
const int HEIGHT = 48;

// The clock's source: the test's own time, 1/60 s further each frame.
f64 g_fNow = 0.0;
f64 FakeNow()
{
    return g_fNow;
}

// "main" (red, with a main window), "other" (blue), "third" (green), "plain"
// (no colour).
const char* const PROJECT = R"(<Game>
  <Scene Name="main">
    <Window Name="MainWindow"><ui_pc>ui/main.wnd</ui_pc></Window>
    <color>255,0,0,255</color>
  </Scene>
  <Scene Name="other"><color>0,0,255,255</color></Scene>
  <Scene Name="third"><color>0,255,0,255</color></Scene>
  <Scene Name="plain"/>
</Game>)";

// A physics device that notes its steps in the journal.
class JournalPhysics : public Phys::PhysicsDevice
{
public:
    explicit JournalPhysics(std::vector<std::string>* journal) : m_pJournal(journal)
    {
        m_bRunning = true;
        m_fUnitScale = 1.0f;
        m_pDelegate = nullptr;
    }
    u32 Initialize(const Phys::WorldDesc&) override { return 0; }
    void Shutdown() override {}
    void Update(float) override { m_pJournal->push_back("physics"); }
    Phys::Contact2D* GetContacts() override { return nullptr; }
    Phys::RigidBody2D* CreateBody(const Phys::RigidShape*, const Math::Vector3&, const Math::Quaternion&, float) override
    {
        return nullptr;
    }
    Phys::RigidBody2D* CreateStaticBody(const Phys::RigidShape*, bool, const Math::Vector3&,
                                        const Math::Quaternion&) override
    {
        return nullptr;
    }
    void DestroyBody(Phys::PhysicsBody*) override {}
    void DestroyAllBodies() override {}
    Phys::PhysicsJoint* CreateJoint(void*, Phys::RigidBody*, Phys::RigidBody*) override { return nullptr; }
    void DestroyJoint(Phys::PhysicsJoint*) override {}
    Phys::Character2D* CreateCharacter(const Phys::CharacterDesc&) override { return nullptr; }
    void DestroyCharacter(Phys::Character*) override {}
    void RayCast(const Math::Vector3&, const Math::Vector3&, Phys::RayCast*&) override {}

private:
    std::vector<std::string>* m_pJournal;
};

// The main window's controller: its per-frame hooks in the journal.
std::vector<std::string>* g_pControllerJournal = nullptr;
class JournalController : public Core::FuiWindowDelegate
{
public:
    static Core::FuiWindowDelegate* Make() { return new JournalController(); }
    void onUpdate(float) override { Note("window:update"); }
    void onLateUpdate(float) override { Note("window:late"); }

private:
    static void Note(const char* what)
    {
        if (g_pControllerJournal)
            g_pControllerJournal->push_back(what);
    }
};

// A modal view with a window of its own.
class TestModalView : public Core::FuiModalView
{
public:
    TestModalView()
    {
        m_pWindow = Core::FuiWindow::Create(Utils::String("modal"), Utils::Dim<float>(10.0f, 10.0f));
        m_bHasWindow = true;
    }
    ~TestModalView() override
    {
        Hide();
        Utils::SafeRelease(m_pWindow); // never shown: still ours
    }
};

// The root's frame fields, its input and physics devices, the clock's source,
// the device type and orientation, put back.
class FrameStateScope
{
public:
    FrameStateScope()
        : m_pRoot(Core::Root::getInstance()), m_fFrameTime(m_pRoot->fFrameTime),
          m_fAbsoluteTime(m_pRoot->fAbsoluteTime), m_fTimeSinceStart(m_pRoot->fTimeSinceStart),
          m_fTimeScale(m_pRoot->fTimeScale), m_pInputDevice(m_pRoot->pInputDevice),
          m_bInputEnabled(m_pRoot->bInputEnabled), m_pPhysicsDevice(m_pRoot->pPhysicsDevice),
          m_nDeviceType(Utils::SystemInfo::getInstance()->GetDeviceType()),
          m_Orientation(Utils::SystemInfo::getInstance()->GetInterfaceOrientation()),
          m_pSource(Core::Clock::getInstance()->SetTimeSource(&FakeNow))
    {
        g_fNow = 1.0;
        Core::Clock::getInstance()->Reset();
        m_pRoot->fTimeScale = 1.0f;
        m_pRoot->bInputEnabled = 0;
    }
    ~FrameStateScope()
    {
        Core::Clock::getInstance()->SetTimeSource(m_pSource);
        Core::Clock::getInstance()->Reset();
        m_pRoot->fFrameTime = m_fFrameTime;
        m_pRoot->fAbsoluteTime = m_fAbsoluteTime;
        m_pRoot->fTimeSinceStart = m_fTimeSinceStart;
        m_pRoot->fTimeScale = m_fTimeScale;
        m_pRoot->pInputDevice = m_pInputDevice;
        m_pRoot->bInputEnabled = m_bInputEnabled;
        m_pRoot->pPhysicsDevice = m_pPhysicsDevice;
        Utils::SystemInfo::getInstance()->SetDeviceType(m_nDeviceType);
        Utils::SystemInfo::getInstance()->SetInterfaceOrientation(m_Orientation);
    }
    FrameStateScope(const FrameStateScope&) = delete;
    FrameStateScope& operator=(const FrameStateScope&) = delete;

private:
    Core::Root* m_pRoot;
    f32 m_fFrameTime;
    f64 m_fAbsoluteTime;
    f64 m_fTimeSinceStart;
    f32 m_fTimeScale;
    Core::EventManager* m_pInputDevice;
    u8 m_bInputEnabled;
    Phys::PhysicsDevice* m_pPhysicsDevice;
    u32 m_nDeviceType;
    Utils::SystemInfo::InterfaceOrientation m_Orientation;
    Core::Clock::TimeSource m_pSource;
};

class DirectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_nWidth = WIDTH;
        desc.m_nHeight = HEIGHT;
        m_pHeadless.reset(new TestSupport::EngineRoot(desc));
        ASSERT_TRUE(m_pHeadless->IsReady());
        ImageLib::RegisterStandardCodecs();
        m_Handlers.AddEngineHandlers();
        Utils::SystemInfo::getInstance()->SetDeviceType(Utils::SystemInfo::DEVICE_PC);
        Utils::SystemInfo::getInstance()->SetInterfaceOrientation(Utils::SystemInfo::ORIENTATION_LANDSCAPE_RIGHT);

        m_Folder = TestSupport::MakeTempFolder("director");
        TestSupport::WriteFile(m_Folder + "/game.proj", std::string(PROJECT));
        TestSupport::WriteFile(m_Folder + "/ui/main.wnd", TestSupport::WriteSampleWndFile());
        Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        for (const char* archive : {"/shaders.lpk", "/core.lpk"})
            ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(std::string(ENGINE_CONTENT_DIR) + archive))));
        ASSERT_EQ(0u, fileSystem->Mount(Vfs::FolderContainer::Create(m_Folder.c_str())));

        Core::RenderPipeline::getInstance()->Initialize();
        ASSERT_EQ(0u, Core::ScreenQuad::getInstance()->Initialize());
        Core::RenderPipeline2D::getInstance()->Initialize();

        // The main render system on the screen, bound to the director, as at start-up.
        m_pSystem = Core::RenderSystem::Create();
        Rd::RenderContext* const context = m_pHeadless->GetContext();
        context->AddRef();
        m_pSystem->SetRenderContext(context);
        m_pSystem->InitDefault();
        Director::getInstance()->SetRenderContext(m_pSystem);
        ASSERT_EQ(0u, Core::GameProjectFile::getInstance()->Load(Utils::String("game.proj")));
        g_pControllerJournal = &m_Journal;
        Core::FuiWindow::RegisterDelegate(Utils::String("main~MainWindow"), &JournalController::Make);
    }

    void TearDown() override
    {
        Core::FuiWindow::RegisterDelegate(Utils::String("main~MainWindow"), nullptr);
        g_pControllerJournal = nullptr;
        m_pDirector.reset(); // the scenes go with the director's shutdown
        Core::HandlersMgr::getInstance()->Dispatch();
        Utils::SafeRelease(m_pSystem);
        Core::RenderPipeline2D::getInstance()->Shutdown();
        Core::ResourceCache::getInstance()->Clear();
        Core::ScreenQuad::getInstance()->Shutdown();
        Core::RenderPipeline::getInstance()->Shutdown();
        Core::InputLayoutCache::getInstance()->Clear();
        Vfs::FileSystem::getInstance()->UnmountAll();
        TestSupport::RemoveTree(m_Folder);
        m_pHeadless.reset();
    }

    // One frame as the application runs it, numbered in the journal.
    void Frame()
    {
        m_Journal.push_back("frame " + std::to_string(m_nFrame++));
        g_fNow += 1.0 / 60.0;
        Core::Root* const root = Core::Root::getInstance();
        ASSERT_EQ(0u, root->Update());
        m_pSystem->BeginRender();
        if (!Director::getInstance()->HasTransition())
            m_pSystem->Render();
        Director::getInstance()->Render();
        m_pSystem->EndRender();
        root->EndFrame();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Frames until the scene has entered (at most a second's worth); the frame it entered in.
    int FramesUntilEntered(const std::string& tag)
    {
        for (int i = 0; i < 60; ++i) {
            Frame();
            if (Has(tag + ":enter"))
                return m_nFrame - 1;
        }
        return -1;
    }
    bool Has(const std::string& entry) const
    {
        for (const std::string& line : m_Journal)
            if (line == entry)
                return true;
        return false;
    }
    // The journal entries of one frame (its update and drawing, then its end).
    std::vector<std::string> FrameEntries(int frame) const
    {
        std::vector<std::string> entries;
        bool bInFrame = false;
        for (const std::string& line : m_Journal) {
            if (line.compare(0, 6, "frame ") == 0) {
                bInFrame = line == "frame " + std::to_string(frame);
                continue;
            }
            if (bInFrame)
                entries.push_back(line);
        }
        return entries;
    }
    // The frame in which the entry was written, or -1.
    int FrameOf(const std::string& entry) const
    {
        int frame = -1;
        for (const std::string& line : m_Journal) {
            if (line.compare(0, 6, "frame ") == 0)
                frame = std::stoi(line.substr(6));
            else if (line == entry)
                return frame;
        }
        return -1;
    }

    RecordingScene* Scene(const std::string& tag) { return RecordingScene::Make(tag, &m_Journal); }
    u32 Switch(CScene* scene, const char* name) const
    {
        return Director::getInstance()->SwitchScene(scene, Utils::String(name), nullptr);
    }

    // A presented pixel as 0xRRGGBB.
    u32 Rgb(int x, int y) const
    {
        const u32 pixel = m_pHeadless->ReadPixel(x, y);
        return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
    }

    std::unique_ptr<TestSupport::EngineRoot> m_pHeadless;
    FrameStateScope m_FrameState;
    TestSupport::ScopedFileHandlers m_Handlers;
    std::vector<std::string> m_Journal; // outlives the scenes the director holds
    std::unique_ptr<TestSupport::DirectorScope> m_pDirector{new TestSupport::DirectorScope()};
    std::string m_Folder;
    Core::RenderSystem* m_pSystem = nullptr;
    int m_nFrame = 0;
};

// ---- one switch -----------------------------------------------------------------------

TEST_F(DirectorTest, ASwitchAtStartUpLoadsAtTheEndOfFrameZeroAndEntersOnceTheFreezeHasPassed)
{
    Frame(); // bound and idle: nothing drawn but the clear
    EXPECT_EQ(Rgb(0, 0), 0x000000u);
    m_nFrame = 0;
    m_Journal.clear();

    RecordingScene* const scene = Scene("main");
    ASSERT_EQ(1u, Switch(scene, "main"));
    EXPECT_EQ(Director::getInstance()->GetCurrentScene(), nullptr) << "nothing starts inside the request";
    // 12 steps of f32(1/60) reach the freeze's 0.2 s.
    EXPECT_EQ(FramesUntilEntered("main"), 12);
    Frame();
    EXPECT_EQ(FrameOf("main:load"), 0);
    EXPECT_EQ(FrameOf("main:update"), 13) << "no update before the scene entered";
    EXPECT_EQ(Director::getInstance()->GetCurrentScene(), scene);
    EXPECT_FALSE(Director::getInstance()->HasTransition());
    EXPECT_EQ(Core::CSceneTransition::GetLiveCount(), 0u);
    EXPECT_EQ(Core::TriggerMgr::getInstance()->GetActiveCount(), 0u);
    EXPECT_EQ(scene->GetMainWindow(), scene->GetTopWindow());
    // The scene's colour clears the screen from the frame it entered.
    EXPECT_EQ(m_pSystem->GetViewSettings()->GetClearColour(), Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(DirectorTest, TheFirstSwitchShowsBlackForTheFreezeThenTheScene)
{
    ASSERT_EQ(1u, Switch(Scene("other"), "other"));
    for (int frame = 0; frame < 12; ++frame) {
        Frame();
        SCOPED_TRACE(frame);
        EXPECT_EQ(Rgb(0, 0), 0x000000u);
        EXPECT_EQ(Rgb(WIDTH / 2, HEIGHT / 2), 0x000000u);
        EXPECT_EQ(Rgb(WIDTH - 1, HEIGHT - 1), 0x000000u);
    }
    Frame();
    EXPECT_TRUE(Has("other:enter"));
    EXPECT_EQ(Rgb(WIDTH / 2, HEIGHT / 2), 0x0000FFu);
}

TEST_F(DirectorTest, AnUnknownSceneIsRefusedAndTheCallerKeepsItsObjects)
{
    RecordingScene* const scene = Scene("x");
    EXPECT_EQ(0u, Switch(scene, "nowhere"));
    EXPECT_EQ(0u, Director::getInstance()->SwitchScene(nullptr, Utils::String("main"), nullptr));
    EXPECT_EQ(Director::getInstance()->GetPendingSwitchCount(), 0u);
    EXPECT_EQ(scene->GetRefCount(), 1u);
    Frame();
    EXPECT_TRUE(m_Journal.size() == 1u) << "nothing started";
    scene->Release();
}

// ---- the outgoing and the incoming scene ----------------------------------------------

TEST_F(DirectorTest, TheOutgoingSceneLeavesTheInputAndGoesBeforeTheIncomingLoads)
{
    Core::iOSInput input;
    Core::Root::getInstance()->pInputDevice = &input;
    RecordingScene* const main = Scene("main");
    ASSERT_EQ(1u, Switch(main, "main"));
    ASSERT_NE(FramesUntilEntered("main"), -1);
    EXPECT_TRUE(main->IsRegisteredWith(&input));

    // Until the end of the frame the old scene is the current one.
    RecordingScene* const other = Scene("other");
    ASSERT_EQ(1u, Switch(other, "other"));
    EXPECT_EQ(Director::getInstance()->GetCurrentScene(), main);
    m_Journal.clear();
    Frame();
    EXPECT_EQ(Director::getInstance()->GetCurrentScene(), other);
    EXPECT_FALSE(other->IsRegisteredWith(&input)) << "not while the switch runs";
    const std::vector<std::string> start = {"main:update", "main:late", "main:exit", "main:destroy", "other:load"};
    std::vector<std::string> seen;
    for (const std::string& line : m_Journal)
        if (line.find(':') != std::string::npos && line.compare(0, 7, "window:") != 0)
            seen.push_back(line);
    EXPECT_EQ(seen, start);
    EXPECT_EQ(RecordingScene::Alive(), 1) << "the outgoing scene was released";

    ASSERT_NE(FramesUntilEntered("other"), -1);
    EXPECT_TRUE(other->IsRegisteredWith(&input));
    Core::Root::getInstance()->pInputDevice = nullptr;
}

TEST_F(DirectorTest, DuringTheSwitchTheIncomingSceneIsCurrentWithItsMainWindowShown)
{
    RecordingScene* const main = Scene("main");
    ASSERT_EQ(1u, Switch(main, "main"));
    Frame();
    ASSERT_TRUE(Director::getInstance()->HasTransition());
    EXPECT_EQ(Director::getInstance()->GetCurrentScene(), main);
    ASSERT_NE(main->GetMainWindow(), nullptr);
    EXPECT_TRUE(main->GetMainWindow()->isVisible());

    // A window shown meanwhile is there when the scene enters.
    main->ShowWindow(Utils::String("MainWindow"));
    ASSERT_NE(FramesUntilEntered("main"), -1);
    EXPECT_EQ(main->GetTopWindow(), main->GetMainWindow());
}

TEST_F(DirectorTest, TwoSwitchesInOneFrameStartInRequestOrderOneFreezeApart)
{
    RecordingScene* const first = Scene("first");
    RecordingScene* const second = Scene("second");
    first->m_OnDraw = [this](RecordingScene*) { m_Journal.push_back("first:draw"); };
    second->m_OnDraw = [this](RecordingScene*) { m_Journal.push_back("second:draw"); };
    ASSERT_EQ(1u, Switch(first, "other"));
    ASSERT_EQ(1u, Switch(second, "third"));
    EXPECT_EQ(Director::getInstance()->GetPendingSwitchCount(), 2u);
    Frame();
    EXPECT_EQ(FrameOf("first:load"), 0);
    EXPECT_EQ(Director::getInstance()->GetPendingSwitchCount(), 1u);

    const int entered = FramesUntilEntered("first");
    ASSERT_EQ(entered, 12);
    // Entered, drawn on screen once, drawn into the capture, gone: never updated.
    EXPECT_EQ(FrameEntries(entered), (std::vector<std::string>{"first:enter", "first:draw", "first:draw", "first:exit",
                                                               "first:destroy", "second:load", "second:draw"}));
    EXPECT_FALSE(Has("first:update"));
    EXPECT_EQ(FramesUntilEntered("second"), 24);
    EXPECT_EQ(Rgb(WIDTH / 2, HEIGHT / 2), 0x00FF00u);
}

// A scene that draws white over the top half of the screen, above its clear colour.
class TopHalfScene
{
public:
    explicit TopHalfScene(RecordingScene* scene) : m_pNode(Core::Node::create(nullptr, Utils::String("top")))
    {
        m_pNode->setPosition(Math::Vector3(0.0f, float(HEIGHT) / 2.0f, 0.0f));
        m_pNode->attachObject(
            Core::ColorQuad::create(Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f), float(WIDTH), float(HEIGHT) / 2.0f));
        Core::Node* const node = m_pNode;
        scene->m_OnDraw = [node](RecordingScene*) {
            Core::RenderPipeline2D* const pipeline = Core::RenderPipeline2D::getInstance();
            pipeline->SetCamera(Core::__PTR_GLOBAL->pUICamera, Math::Vector2(float(WIDTH), float(HEIGHT)));
            pipeline->DrawChildren(node, Core::RenderPipeline2D::SORT_NONE);
        };
    }
    ~TopHalfScene() { m_pNode->Release(); }
    TopHalfScene(const TopHalfScene&) = delete;
    TopHalfScene& operator=(const TopHalfScene&) = delete;

private:
    Core::Node* m_pNode;
};

TEST_F(DirectorTest, TheFrozenPictureIsTheOutgoingSceneTheRightWayUp)
{
    RecordingScene* const outgoing = Scene("outgoing");
    const TopHalfScene top(outgoing);
    ASSERT_EQ(1u, Switch(outgoing, "other"));
    ASSERT_NE(FramesUntilEntered("outgoing"), -1);
    Frame();
    const u32 live[2] = {Rgb(WIDTH / 2, HEIGHT - 4), Rgb(WIDTH / 2, 4)};
    ASSERT_EQ(live[0], 0xFFFFFFu) << "white on top";
    ASSERT_EQ(live[1], 0x0000FFu) << "the clear colour below";

    ASSERT_EQ(1u, Switch(Scene("incoming"), "third"));
    Frame(); // the switch starts at its end
    for (int i = 0; i < 3; ++i) {
        Frame();
        SCOPED_TRACE(i);
        ASSERT_TRUE(Director::getInstance()->HasTransition());
        EXPECT_EQ(Rgb(WIDTH / 2, HEIGHT - 4), live[0]);
        EXPECT_EQ(Rgb(WIDTH / 2, 4), live[1]);
        EXPECT_EQ(Rgb(2, HEIGHT - 2), live[0]);
        EXPECT_EQ(Rgb(WIDTH - 2, 2), live[1]);
    }
    ASSERT_NE(FramesUntilEntered("incoming"), -1);
    EXPECT_EQ(Rgb(WIDTH / 2, HEIGHT - 4), 0x00FF00u);
}

TEST_F(DirectorTest, PostEffectsAreOffFromTheRequestUntilTheTransitionIsGone)
{
    EXPECT_EQ(Core::__PTR_GLOBAL->bNoTransition, 1);
    ASSERT_EQ(1u, Switch(Scene("other"), "other"));
    EXPECT_EQ(Core::__PTR_GLOBAL->bNoTransition, 0) << "the default transition exists from the request";
    ASSERT_EQ(FramesUntilEntered("other"), 12);
    EXPECT_EQ(Core::__PTR_GLOBAL->bNoTransition, 1);
}

// ---- the frame's update ----------------------------------------------------------------

TEST_F(DirectorTest, TheUpdateRunsTheHooksAroundThePhysicsStepWhileItRuns)
{
    JournalPhysics physics(&m_Journal);
    Core::Root::getInstance()->pPhysicsDevice = &physics;
    RecordingScene* const main = Scene("main");
    ASSERT_EQ(1u, Switch(main, "main"));
    const int entered = FramesUntilEntered("main");
    ASSERT_NE(entered, -1);
    EXPECT_FALSE(Has("physics")) << "no step while the switch runs";
    Frame();
    EXPECT_EQ(FrameEntries(entered + 1),
              (std::vector<std::string>{"main:update", "window:update", "physics", "main:late", "window:late"}));

    physics.m_bRunning = false; // paused
    Frame();
    EXPECT_EQ(FrameEntries(entered + 2),
              (std::vector<std::string>{"main:update", "window:update", "main:late", "window:late"}));
    Core::Root::getInstance()->pPhysicsDevice = nullptr;
}

TEST_F(DirectorTest, ALoadingSceneStandsBetweenTwoScenesAndBuildsItself)
{
    RecordingScene* const loading = Scene("loading");
    Director::getInstance()->SetLoadingScene(loading);
    loading->Release(); // the director holds it
    ASSERT_EQ(1u, Switch(Scene("main"), "main"));
    const int loadingEntered = FramesUntilEntered("loading");
    ASSERT_EQ(loadingEntered, 12);
    EXPECT_TRUE(loading->GetName().empty()) << "built by its own OnLoad, not from the project";
    EXPECT_EQ(FrameOf("loading:load"), 0);
    // The switch it stood before starts at the end of the frame it entered.
    EXPECT_EQ(FrameOf("main:load"), loadingEntered);
    EXPECT_EQ(FrameOf("loading:exit"), loadingEntered);
    EXPECT_EQ(FramesUntilEntered("main"), 24);
    EXPECT_EQ(Director::getInstance()->GetLoadingScene(), loading) << "kept for the next switch";
}

// ---- shutdown ---------------------------------------------------------------------------

TEST_F(DirectorTest, ShutdownMidSwitchReleasesTheScenesTheTransitionItsTriggerAndTheQueue)
{
    ASSERT_EQ(1u, Switch(Scene("main"), "main"));
    Frames(2);
    ASSERT_TRUE(Director::getInstance()->HasTransition());
    ASSERT_EQ(1u, Switch(Scene("queued"), "other"));
    ASSERT_EQ(RecordingScene::Alive(), 2);
    ASSERT_EQ(Core::TriggerMgr::getInstance()->GetActiveCount(), 1u);

    Director::getInstance()->Destroy();
    EXPECT_EQ(RecordingScene::Alive(), 0);
    EXPECT_EQ(Core::CSceneTransition::GetLiveCount(), 0u);
    EXPECT_EQ(Core::__PTR_GLOBAL->bNoTransition, 1);
    EXPECT_EQ(Core::TriggerMgr::getInstance()->GetActiveCount(), 0u) << "the freeze trigger went with it";
    EXPECT_EQ(Director::getInstance()->GetPendingSwitchCount(), 0u);
    EXPECT_TRUE(Has("main:exit"));
    EXPECT_TRUE(Has("main:destroy"));
    EXPECT_FALSE(Has("queued:load")) << "a queued switch never starts";
}

TEST_F(DirectorTest, ClearingTheTriggersMidSwitchEndsTheFreezeOnTheNextUpdate)
{
    ASSERT_EQ(1u, Switch(Scene("main"), "main"));
    Frames(3);
    Core::TriggerMgr::getInstance()->ClearAll();
    EXPECT_EQ(FramesUntilEntered("main"), 3);
}

// ---- the overlay -----------------------------------------------------------------------

TEST_F(DirectorTest, TheOverlayFirstRefreshesOnFrame62WithTheFramesOfItsFirstSecond)
{
    Director* const director = Director::getInstance();
    director->ShowStats(true);
    int refreshed = 0;
    for (int frame = 1; frame <= 70 && !refreshed; ++frame) {
        Frame();
        if (director->GetStats().GetNode()->isVisible())
            refreshed = frame;
    }
    EXPECT_EQ(refreshed, 62);
    const Core::FrameStatsOverlay& stats = director->GetStats();
    EXPECT_EQ(stats.GetText(Core::FrameStatsOverlay::LINE_CURRENT_FPS), Utils::String("CurrentFPS: 61"));
    EXPECT_EQ(stats.GetText(Core::FrameStatsOverlay::LINE_AVERAGE_FPS), Utils::String("AverageFPS: 61"));
    EXPECT_EQ(stats.GetText(Core::FrameStatsOverlay::LINE_FPS_RANGE), Utils::String("{FPS}Range: [61~61]"));
    EXPECT_EQ(stats.GetText(Core::FrameStatsOverlay::LINE_CURRENT_DP).substr(0, 11), Utils::String("CurrentDP: "));
    EXPECT_EQ(stats.GetRecord().m_nSeconds, 1u);
    // The panel and the lines come from the shipped overlay content.
    Core::Node* const node = stats.GetNode();
    EXPECT_NE(node->getAttachedObject(), nullptr) << "core/frame0.frm";
    for (const char* line : {"0", "1", "2", "3", "4", "5"})
        EXPECT_NE(node->getChild(Utils::String(line))->getAttachedObject(), nullptr) << "core/fps_images.tex, line " << line;

    // A time scale of 0 freezes the figures.
    Core::Root::getInstance()->fTimeScale = 0.0f;
    const u32 frames = stats.GetRecord().m_nFrames;
    Frames(5);
    EXPECT_EQ(stats.GetRecord().m_nFrames, frames);
}

TEST_F(DirectorTest, TheOverlayDrawsItsPanelInTheLowerLeftCorner)
{
    Director::getInstance()->ShowStats(true);
    Frames(62);
    // The panel (tinted dark green) from (10, 10); the screen elsewhere stays black.
    const u32 panel = Rgb(12, 12);
    EXPECT_NE(panel, 0x000000u);
    EXPECT_GT((panel >> 8) & 0xFFu, panel & 0xFFu) << "green above blue";
    EXPECT_EQ(Rgb(5, 5), 0x000000u);
}

// ---- modal views ----------------------------------------------------------------------

TEST_F(DirectorTest, AModalViewShowsItsWindowInTheCurrentScene)
{
    {
        TestSupport::LogCapture log;
        TestModalView view;
        EXPECT_TRUE(view.Show());
        EXPECT_TRUE(log.has("Modal view [modal]: no current scene; the window is not shown."));
    }
    RecordingScene* const scene = Scene("plain");
    ASSERT_EQ(1u, Switch(scene, "plain"));
    ASSERT_NE(FramesUntilEntered("plain"), -1);
    TestModalView view;
    ASSERT_TRUE(view.Show());
    EXPECT_NE(scene->FindWindow(Utils::String("modal")), nullptr);
    EXPECT_EQ(scene->GetTopWindow(), view.GetWindow());
    view.Hide();
    EXPECT_EQ(scene->FindWindow(Utils::String("modal")), nullptr);
}

} // namespace
