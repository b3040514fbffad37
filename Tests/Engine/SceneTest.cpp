// Application scenes: the logical size by device type and orientation, the
// level's camera, input handed from the windows to the level to the event
// callback, the window stack of push, pop and switch, and resizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Director/core_Scene.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "RenderDevice/rd_RenderContext.h"
#include "SizedContext.h"
#include "TestSupport/DeviceScope.h"
#include "TestSupport/EngineRoot.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Callback.h"

using Core::CScene;
using Core::FuiWindow;

namespace {

const Utils::String NO_SEQUENCE;

using TestSupport::DeviceScope;

struct SizeCase
{
    u32 device;
    int width; // landscape
    int height;
};

TEST(SceneTest, LogicalSizeComesFromTheDeviceTypeTurnedByTheOrientation)
{
    const DeviceScope device;
    const SizeCase cases[] = {{0, 1024, 768},  {1, 480, 320},   {2, 960, 640},   {3, 1024, 768},
                              {4, 2048, 1536}, {5, 1136, 640},  {6, 1334, 750},  {7, 2208, 1242},
                              {8, 1280, 720},  {9, 1920, 1080}, {10, 1024, 768}, {0xFFFFFFFF, 1024, 768}};
    using Orientation = Utils::SystemInfo::InterfaceOrientation;
    const Orientation orientations[] = {
        Utils::SystemInfo::ORIENTATION_LANDSCAPE_RIGHT, Utils::SystemInfo::ORIENTATION_LANDSCAPE_LEFT,
        Utils::SystemInfo::ORIENTATION_PORTRAIT, Utils::SystemInfo::ORIENTATION_PORTRAIT_UPSIDE_DOWN};
    for (const SizeCase& c : cases) {
        for (const Orientation orientation : orientations) {
            SCOPED_TRACE(testing::Message() << "device " << c.device << " orientation " << orientation);
            Utils::SystemInfo::getInstance()->SetDeviceType(c.device);
            Utils::SystemInfo::getInstance()->SetInterfaceOrientation(orientation);
            Utils::RefPtr<CScene> scene(CScene::Create());
            const bool bLandscape = orientation == Utils::SystemInfo::ORIENTATION_LANDSCAPE_RIGHT ||
                                    orientation == Utils::SystemInfo::ORIENTATION_LANDSCAPE_LEFT;
            const int width = bLandscape ? c.width : c.height;
            const int height = bLandscape ? c.height : c.width;
            EXPECT_EQ(scene->GetLogicalWidth(), width);
            EXPECT_EQ(scene->GetLogicalHeight(), height);
            // The empty level's camera spans the logical size.
            Core::Camera* const camera = scene->GetTiledMap()->getCamera();
            EXPECT_EQ(camera->getOrthoHeight(), float(height));
            EXPECT_FLOAT_EQ(camera->getAspectRatio(), float(width) / float(height));
        }
    }
}

TEST(SceneTest, ANewSceneIsEmptyOpaqueBlackAndNamelessWithOneReference)
{
    Utils::RefPtr<CScene> scene(CScene::Create());
    EXPECT_EQ(scene->GetRefCount(), 1u);
    EXPECT_EQ(scene->GetClearColour(), Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(scene->GetName().empty());
    EXPECT_EQ(scene->GetMainWindow(), nullptr);
    EXPECT_EQ(scene->GetTopWindow(), nullptr);
    EXPECT_NE(scene->GetTiledMap(), nullptr);
    EXPECT_TRUE(scene->IsEnabled());
    EXPECT_TRUE(scene->IsEventCallbackEnabled());
}

TEST(SceneTest, ALevelTakesTheLogicalSizeAndItsScale)
{
    const DeviceScope device;
    Utils::SystemInfo::getInstance()->SetDeviceType(Utils::SystemInfo::DEVICE_IPHONE);
    Utils::RefPtr<CScene> scene(CScene::Create());
    Core::TiledMap* const map = Core::TiledMap::Create();
    scene->SetTiledMap(map, Math::Vector3(2.0f, 3.0f, 1.0f));
    EXPECT_EQ(scene->GetTiledMap(), map);
    EXPECT_EQ(map->getCamera()->getOrthoHeight(), 320.0f);
    EXPECT_FLOAT_EQ(map->getCamera()->getAspectRatio(), 1.5f);
    EXPECT_EQ(map->getRootNode()->getScale(), Math::Vector3(2.0f, 3.0f, 1.0f));
    EXPECT_TRUE(map->isInitialized());

    // A unit scale leaves the root node's own; the same map again keeps it.
    Core::TiledMap* const second = Core::TiledMap::Create();
    second->getRootNode()->setScale(Math::Vector3(4.0f, 4.0f, 4.0f));
    scene->SetTiledMap(second, Math::Vector3::UNIT_SCALE);
    EXPECT_EQ(second->getRootNode()->getScale(), Math::Vector3(4.0f, 4.0f, 4.0f));
    second->AddRef();
    scene->SetTiledMap(second, Math::Vector3::UNIT_SCALE);
    EXPECT_EQ(second->GetRefCount(), 1u);
    scene->SetTiledMap(nullptr, Math::Vector3::UNIT_SCALE);
    EXPECT_EQ(scene->GetTiledMap(), nullptr);
}

// ---- input -------------------------------------------------------------------------------

// A controller that takes the key events of one key code.
class KeyController : public Core::FuiWindowDelegate
{
public:
    explicit KeyController(u16 nKey) : m_nKey(nKey) {}
    void onEvent(Base::EventArgs* args) override
    {
        if (args->m_nKind == Base::EVENT_KEY && static_cast<Core::KeyEventArgs*>(args)->m_nKey == m_nKey)
            args->m_bHandled = 1;
        m_Heard.push_back(args);
    }
    std::vector<Base::EventArgs*> m_Heard;

private:
    u16 m_nKey;
};

class KeyTarget : public Base::EventListener
{
public:
    void OnEvent(Base::EventArgs* args) override
    {
        if (static_cast<Core::KeyEventArgs*>(args)->m_nKey == 2)
            args->m_bHandled = 1;
        m_Heard.push_back(args);
    }
    std::vector<Base::EventArgs*> m_Heard;
};

struct HeardByCallback
{
    u64 Hear(u64 nEvent, u64, u64)
    {
        m_Heard.push_back(reinterpret_cast<Base::EventArgs*>(uintptr_t(nEvent)));
        return 0;
    }
    std::vector<Base::EventArgs*> m_Heard;
};

TEST(SceneTest, InputGoesToTheWindowsThenTheLevelThenTheCallbackUntilHandled)
{
    Utils::RefPtr<CScene> scene(CScene::Create());
    FuiWindow* const window = FuiWindow::Create(Utils::String("keys"), Utils::Dim<float>(10.0f, 10.0f));
    static KeyController* s_pController = nullptr;
    FuiWindow::RegisterDelegate(Utils::String("test~keys"), [] {
        return static_cast<Core::FuiWindowDelegate*>(s_pController = new KeyController(1));
    });
    window->SetDelegate(Utils::String("test~keys"), scene.get());
    KeyController* const controller = s_pController;
    ASSERT_EQ(scene->AddWindow(window), 1u);
    scene->ShowWindow(Utils::String("keys"));
    KeyTarget target;
    scene->GetTiledMap()->setEventTarget(&target);
    HeardByCallback callback;
    scene->SetEventCallback(Utils::MakeCallback(&callback, &HeardByCallback::Hear));

    struct Case
    {
        u16 key;
        bool level, callback; // whether they hear it; the window hears every key
    };
    const Case cases[] = {{1, false, false}, {2, true, false}, {3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        controller->m_Heard.clear();
        target.m_Heard.clear();
        callback.m_Heard.clear();
        Core::KeyEventArgs key(c.key, Core::KeyEventArgs::ACTION_PRESSED);
        scene->OnEvent(&key);
        EXPECT_EQ(controller->m_Heard.size(), 1u);
        EXPECT_EQ(target.m_Heard.size(), c.level ? 1u : 0u);
        ASSERT_EQ(callback.m_Heard.size(), c.callback ? 1u : 0u);
        if (c.callback) {
            EXPECT_EQ(callback.m_Heard[0], &key);
        }
    }
    // A disabled callback hears nothing.
    scene->EnableEventCallback(false);
    Core::KeyEventArgs key(3, Core::KeyEventArgs::ACTION_PRESSED);
    scene->OnEvent(&key);
    EXPECT_EQ(callback.m_Heard.size(), 1u);
    scene->GetTiledMap()->setEventTarget(nullptr);
    FuiWindow::RegisterDelegate(Utils::String("test~keys"), nullptr);
}

// ---- windows -----------------------------------------------------------------------------

// Notes each activation of its window, by window name.
class ActiveLog : public Core::FuiWindowDelegate
{
public:
    static std::vector<std::string> s_Log;
    void onActive() override { s_Log.push_back(GetWindow()->getName()); }
};
std::vector<std::string> ActiveLog::s_Log;

class SceneStackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ActiveLog::s_Log.clear();
        Core::FuiWindow::RegisterDelegate(Utils::String("stack~log"), [] {
            return static_cast<Core::FuiWindowDelegate*>(new ActiveLog());
        });
        m_pScene = CScene::Create();
        for (const char* name : {"MainWindow", "A", "B", "C"}) {
            FuiWindow* const window = FuiWindow::Create(Utils::String(name), Utils::Dim<float>(10.0f, 10.0f));
            window->setVisible(false);
            window->SetDelegate(Utils::String("stack~log"), m_pScene);
            ASSERT_EQ(m_pScene->AddWindow(window), 1u);
        }
    }
    void TearDown() override
    {
        Core::HandlersMgr::getInstance()->Dispatch();
        Utils::SafeRelease(m_pScene);
        Core::FuiWindow::RegisterDelegate(Utils::String("stack~log"), nullptr);
    }

    std::vector<std::string> Stack() const
    {
        std::vector<std::string> names;
        for (FuiWindow* window : m_pScene->GetWindowManager()->GetVisibleWindows())
            names.push_back(window->getName() + (window->IsClosing() ? "(closing)" : ""));
        return names;
    }
    FuiWindow* Window(const char* name) const { return m_pScene->FindWindow(Utils::String(name)); }
    // The end of the frame: closes that ended take their windows off the stack.
    static void EndFrame() { Core::HandlersMgr::getInstance()->Dispatch(); }

    CScene* m_pScene = nullptr;
};

TEST_F(SceneStackTest, AddingFindsTheMainWindowAndRefusesASecondOfTheSameName)
{
    EXPECT_EQ(m_pScene->GetMainWindow(), Window("MainWindow"));
    FuiWindow* const twin = FuiWindow::Create(Utils::String("A"), Utils::Dim<float>(1.0f, 1.0f));
    EXPECT_EQ(m_pScene->AddWindow(twin), 0u);
    EXPECT_EQ(twin->GetRefCount(), 1u) << "left to the caller";
    twin->Release();
    EXPECT_EQ(m_pScene->AddWindow(nullptr), 0u);

    m_pScene->RemoveWindow(Window("MainWindow"));
    EXPECT_EQ(m_pScene->GetMainWindow(), nullptr);
    EXPECT_EQ(Window("MainWindow"), nullptr);
    m_pScene->HideWindow(nullptr, NO_SEQUENCE); // nothing
}

TEST_F(SceneStackTest, PushRecordsTheWayBackAndPopReturnsWhileTheWindowIsStillThere)
{
    m_pScene->ShowWindow(Utils::String("MainWindow"));
    m_pScene->PushWindow(Utils::String("A"));
    EXPECT_EQ(Window("A")->GetReturnWindowName(), Utils::String("MainWindow"));
    m_pScene->PushWindow(Utils::String("B"));
    EXPECT_EQ(Window("B")->GetReturnWindowName(), Utils::String("A"));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainWindow(closing)", "A(closing)", "B"}));

    // A is still closing: it comes back as it was, with its way back.
    ActiveLog::s_Log.clear();
    m_pScene->PopWindow(NO_SEQUENCE);
    EXPECT_EQ(m_pScene->GetTopWindow(), Window("A"));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainWindow(closing)", "B(closing)", "A"}));
    EXPECT_EQ(ActiveLog::s_Log, std::vector<std::string>{"A"});
    m_pScene->PopWindow(NO_SEQUENCE);
    EXPECT_EQ(m_pScene->GetTopWindow(), Window("MainWindow"));
    EndFrame();
    // Closed windows other than the main window are gone once their close ended.
    EXPECT_EQ(Stack(), std::vector<std::string>{"MainWindow"});
    EXPECT_EQ(Window("A"), nullptr);
    EXPECT_EQ(Window("B"), nullptr);
    EXPECT_NE(Window("MainWindow"), nullptr);
}

TEST_F(SceneStackTest, PopWithoutAWayBackActivatesTheWindowBelow)
{
    m_pScene->ShowWindow(Utils::String("MainWindow"));
    m_pScene->ShowWindow(Utils::String("C"));
    EXPECT_TRUE(Window("C")->GetReturnWindowName().empty());
    ActiveLog::s_Log.clear();
    m_pScene->PopWindow(NO_SEQUENCE);
    // The window below is made active again, not shown anew.
    EXPECT_EQ(ActiveLog::s_Log, std::vector<std::string>{"MainWindow"});
    EndFrame();
    EXPECT_EQ(Stack(), std::vector<std::string>{"MainWindow"});

    // With nothing below nothing is activated; with nothing at all nothing happens.
    ActiveLog::s_Log.clear();
    m_pScene->PopWindow(NO_SEQUENCE);
    EndFrame();
    m_pScene->PopWindow(NO_SEQUENCE);
    EXPECT_TRUE(ActiveLog::s_Log.empty());
    EXPECT_TRUE(Stack().empty());
}

TEST_F(SceneStackTest, SwitchRecordsNoWayBackAndKeepsAnOldOne)
{
    m_pScene->ShowWindow(Utils::String("MainWindow"));
    m_pScene->PushWindow(Utils::String("A"));
    m_pScene->SwitchWindow(Utils::String("B"));
    EXPECT_TRUE(Window("B")->GetReturnWindowName().empty());
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainWindow(closing)", "A(closing)", "B"}));
    EndFrame();
    // Popping the switched-to window activates whatever lies below: nothing.
    ActiveLog::s_Log.clear();
    m_pScene->PopWindow(NO_SEQUENCE);
    EXPECT_TRUE(ActiveLog::s_Log.empty());

    // A window keeps the way back it had when switched to again.
    m_pScene->ShowWindow(Utils::String("MainWindow"));
    m_pScene->PushWindow(Utils::String("C"));
    m_pScene->SwitchWindow(Utils::String("MainWindow"));
    m_pScene->SwitchWindow(Utils::String("C"));
    EXPECT_EQ(Window("C")->GetReturnWindowName(), Utils::String("MainWindow"));
    // An unknown name shows nothing and records nothing.
    m_pScene->PushWindow(Utils::String("Nowhere"));
    EXPECT_EQ(Window("Nowhere"), nullptr);
}

// ---- screen ------------------------------------------------------------------------------

using SceneFixtures::SizedContext;

TEST(SceneTest, AResizeToAnotherSizeReplacesTheLogicalSizeButNotTheLevelsCamera)
{
    const TestSupport::EngineRoot root; // the view's post-process targets need a device
    ASSERT_TRUE(root.IsReady());
    const DeviceScope device;
    Utils::SystemInfo::getInstance()->SetDeviceType(Utils::SystemInfo::DEVICE_IPHONE);
    Utils::SystemInfo::getInstance()->SetInterfaceOrientation(Utils::SystemInfo::ORIENTATION_LANDSCAPE_RIGHT);
    Utils::RefPtr<CScene> scene(CScene::Create());
    Utils::RefPtr<Core::RenderSystem> system(Core::RenderSystem::Create());
    SizedContext* const context = new SizedContext(Utils::Dim<int>(480, 320));
    system->SetRenderContext(context);

    scene->OnWindowResized(system.get());
    EXPECT_EQ(scene->GetLogicalWidth(), 480);
    EXPECT_EQ(scene->GetLogicalHeight(), 320);
    system->ResizeView(Utils::Dim<u32>(600, 400));
    scene->OnWindowResized(system.get());
    EXPECT_EQ(scene->GetLogicalWidth(), 600);
    EXPECT_EQ(scene->GetLogicalHeight(), 400);
    EXPECT_EQ(scene->GetTiledMap()->getCamera()->getOrthoHeight(), 320.0f);
    scene->OnWindowResized(nullptr); // nothing
    EXPECT_EQ(scene->GetLogicalWidth(), 600);
}

} // namespace
