#pragma once
// The game windows' test bed: a headless engine with the shipped core pack, a
// fresh settings store in a temporary documents folder, an input device with
// a 320 x 480 view at scale 1 taking several fingers, taps, drags, cancels and
// keys through the input layer, a frame clock of exactly 1/60 s, and
// recorded analytics events, ad adapter commands, audio pool sounds and music
// cross-fades. Everything it sets is put back.
//
// A test starts in a scene of its own (not the director's), where OpenWindow
// adds windows made in code and Frame runs the windows' update and the
// end-of-frame call queue. OpenScene("main" / "game" / "customs") instead
// makes the scene director switch to a game scene read from fixture window
// files (FixtureWindows.h) with every window key's real delegate; its
// windows then open from their files (ShowWindow, PushWindow), and Frame runs
// whole engine frames (the root's update, then its end of frame).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Input/core_InputDelegate.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Timer/core_Clock.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "Engine/UI/core_FuiControl.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiView.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "../GameFixtures.h"
#include "../RecordingAudio.h"
#include "FixtureWindows.h"
#include "LibAux/Ads/aux_AdBanner.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "LibAux/AppInfo/aux_AppInfo.h"
#include "RenderDevice/rd_RenderContext.h"
#include "TestSupport/DirectorFixtures.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "Tier0/Base/base_EventListener.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_WindowKeys.h"
#include "Vozurur/Services/voz_AdManager.h"
#include "Vozurur/Services/voz_PadState.h"
#include "Vozurur/Services/voz_SoundMgr.h"

namespace WindowFixtures {

// A square control of a window made in code: its name, position, and the
// control it is a child of (none: a control of the window's layer).
struct Control
{
    const char* m_Name;
    float m_fX;
    float m_fY;
    const char* m_Parent = nullptr;
};

// The rewarded-video network "tapjoy" as the ad loader reaches it: it answers
// whether a video is ready and writes down the commands it is sent.
class RecordingAdAdapter : public Aux::AdBanner
{
public:
    static constexpr const char* NAME = "tapjoy";
    static constexpr const char* VIDEO = "DirectVideo";

    RecordingAdAdapter() : Aux::AdBanner(Utils::String(NAME)) {}
    bool Init() override { return true; }
    void Load() override {}
    void Destroy() override {}
    void SetVisible(bool) override {}
    void Layout(const Math::Vector2&, const Math::Vector2&, const Math::Vector2&, float) override {}
    i32 Query(const Utils::String& what) override { return what == VIDEO ? m_nVideoReady : 0; }
    void Command(const Utils::String& what) override { m_Commands.push_back(what.c_str()); }

    i32 m_nVideoReady = 1; // the answer to "DirectVideo"
    std::vector<std::string> m_Commands;
};

class WindowTest : public ::testing::Test
{
protected:
    static constexpr float VIEW_WIDTH = 320.0f;
    static constexpr float VIEW_HEIGHT = 480.0f;
    static constexpr float CONTROL_SIDE = 60.0f;
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    WindowTest() : m_Root(RootDesc(&m_Audio)) {}

    void SetUp() override
    {
        ImageLib::RegisterStandardCodecs();
        Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        ASSERT_TRUE(m_Root.IsReady());
        ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(std::string(ENGINE_CONTENT_DIR) + "/core.lpk"))));
        Clock() = 1000.0;
        m_pSavedTimeSource = Core::Clock::getInstance()->SetTimeSource(&FixtureTime);
        Core::Clock::getInstance()->Reset();

        Utils::SystemInfo* const info = Utils::SystemInfo::getInstance();
        m_fSavedScale = info->GetScreenScale();
        m_nSavedShort = info->GetScreenShortSide();
        m_nSavedLong = info->GetScreenLongSide();
        info->SetScreen(u32(VIEW_WIDTH), u32(VIEW_HEIGHT), 1.0f);
        m_Input.AttachView(VIEW_WIDTH, VIEW_HEIGHT);
        m_Input.EnableMultiTouch(true); // as the game's start-up does
        Core::Root* const root = Core::Root::getInstance();
        m_pSavedInput = root->pInputDevice;
        root->pInputDevice = &m_Input;

        Vozurur::SoundMgr* const sound = Vozurur::SoundMgr::getInstance();
        m_bSavedMusic = sound->m_bMusicOn;
        m_bSavedSound = sound->m_bSoundOn;
        sound->m_bMusicOn = sound->m_bSoundOn = true;
        Vozurur::PadState::getInstance()->reset();
        Aux::AnalyticsMgr::getInstance()->Register(Utils::String(ANALYTICS_NAME), &m_Analytics);
        UseAdAdapter();

        Handlers()->Dispatch(); // whatever an earlier test left
        m_pScene = Core::CScene::Create();
        m_Forward.m_pScene = m_pScene;
        m_Input.RegisterListener(&m_Forward);
    }

    void TearDown() override
    {
        m_Input.UnregisterListener(&m_Forward);
        if (m_pDirector)
            m_pDirector.reset(); // every scene and window goes, their delegates told first
        else
            Utils::SafeRelease(m_pScene);
        Utils::SafeRelease(m_pSystem);
        m_pHandlers.reset();
        m_pScene = nullptr;
        Handlers()->Dispatch();
        for (const std::string& key : m_Keys)
            Core::FuiWindow::RegisterDelegate(Utils::String(key.c_str()), nullptr);
        Aux::AdBannerLoader* const ads = Aux::AdBannerLoader::getInstance();
        ads->DestroyAll();
        ads->SetAppInfo(nullptr);
        Aux::AnalyticsMgr::getInstance()->Unregister(Utils::String(ANALYTICS_NAME));
        Vozurur::PadState::getInstance()->reset();
        Vozurur::SoundMgr* const sound = Vozurur::SoundMgr::getInstance();
        sound->m_bMusicOn = m_bSavedMusic;
        sound->m_bSoundOn = m_bSavedSound;
        Core::Root::getInstance()->pInputDevice = m_pSavedInput;
        Utils::SystemInfo::getInstance()->SetScreen(m_nSavedShort, m_nSavedLong, m_fSavedScale);
        Core::Clock::getInstance()->SetTimeSource(m_pSavedTimeSource);
        Vfs::FileSystem::getInstance()->UnmountAll();
    }

    static Core::HandlersMgr* Handlers() { return Core::HandlersMgr::getInstance(); }

    // ---- scenes and windows ------------------------------------------------------------

    // Files a factory under a key for this test only.
    void RegisterKey(const char* key, Core::FuiWindow::DelegateFactory factory)
    {
        Core::FuiWindow::RegisterDelegate(Utils::String(key), factory);
        m_Keys.push_back(key);
    }
    // Every key of the game's key table with its own factory.
    void RegisterGameKeys()
    {
        const Vozurur::WindowKey* const keys = Vozurur::GetWindowKeys();
        for (u32 i = 0; i < Vozurur::WINDOW_KEY_COUNT; ++i)
            RegisterKey(keys[i].key, keys[i].factory);
    }

    // Gives a window of a game scene its own controls; takes effect with the
    // next OpenScene.
    void SetWindowControls(const std::string& scene, const std::string& window, const FileControls& controls)
    {
        m_Controls[scene + "~" + window] = controls;
    }
    // Another file for the archive the scenes read from (tables, objects);
    // takes effect with the next OpenScene.
    void AddFile(const std::string& name, const std::vector<unsigned char>& bytes) { m_Files[name] = bytes; }

    // The files as the one test archive with the shipped core pack beside it:
    // a test archive alone would take away the views' frame picture, and a
    // view without it has no area a tap can hit.
    static void MountBesideCorePack(const std::map<std::string, std::vector<unsigned char>>& files)
    {
        TestSupport::MountTestFiles(files);
        ASSERT_EQ(0u, Vfs::FileSystem::getInstance()->Mount(
                          new Vfs::LpkPackage(Utils::String(std::string(ENGINE_CONTENT_DIR) + "/core.lpk"))));
    }

    // Switches to the game scene ("main", "game" or "customs") with every
    // game key's delegate: its "MainWindow" is created and shown, the other
    // windows come from their files when shown. A frame runs after the switch.
    void OpenScene(const char* name)
    {
        RegisterGameKeys();
        if (!m_pDirector) {
            // The test's own scene gives way to the director's, which hears the input device itself.
            m_Forward.m_pScene = nullptr;
            Utils::SafeRelease(m_pScene);
            m_pDirector.reset(new TestSupport::DirectorScope());
            m_pHandlers.reset(new TestSupport::ScopedFileHandlers());
            m_pHandlers->AddEngineHandlers(); // window files among them
            // The director runs in the root's frame only bound to a render system.
            m_pSystem = Core::RenderSystem::Create();
            Rd::RenderContext* const context = m_Root.GetContext();
            context->AddRef();
            m_pSystem->SetRenderContext(context);
            Core::Director::getInstance()->SetRenderContext(m_pSystem);
            Core::__PTR_GLOBAL->pCurrentRenderSystem = m_pSystem;
        }
        MountFiles();
        SwitchTo(name);
        ASSERT_NE(nullptr, m_pScene) << name;
        Frame();
    }

    // A full-view window of the scene with the controls, its delegate made
    // from "<scene>~<name>" and told onCreate before it joins the scene, as
    // the project loader does; then shown.
    Core::FuiWindow* OpenWindow(const char* sceneName, const char* name, const std::vector<Control>& controls)
    {
        Core::FuiWindow* const window = Core::FuiWindow::Create(Utils::String(name), Utils::Dim<float>(VIEW_WIDTH, VIEW_HEIGHT));
        window->AddLayer(Core::FuiWindowLayer::Create(Utils::String("layer")), Core::FuiWindowLayer::NO_INDEX);
        for (const Control& control : controls) {
            Core::FuiView* const view = Core::FuiView::Create(Math::Vector2(control.m_fX, control.m_fY),
                                                              Utils::Dim<float>(CONTROL_SIDE, CONTROL_SIDE),
                                                              Utils::String(control.m_Name));
            Core::Node* const parent = control.m_Parent ? FindNode(window, control.m_Parent) : nullptr;
            if (parent) {
                parent->addChild(static_cast<Core::Node*>(view));
            } else {
                window->AddToLayer(view, 0);
            }
        }
        Decorate(window);
        return PresentWindow(sceneName, window);
    }

    // A made window (one reference, taken over) given its delegate from
    // "<scene>~<window name>", told onCreate, added to the scene and shown,
    // as OpenWindow does; null for none.
    Core::FuiWindow* PresentWindow(const char* sceneName, Core::FuiWindow* window)
    {
        if (!window)
            return nullptr;
        const Utils::String name = window->getName();
        window->setVisible(false);
        window->SetDelegate(Utils::String(sceneName) + "~" + name, m_pScene);
        if (Core::FuiWindowDelegate* const controller = window->GetDelegate())
            controller->onCreate();
        EXPECT_EQ(1u, m_pScene->AddWindow(window));
        m_pScene->ShowWindow(name);
        Frame();
        return window;
    }

    // The scene's window of that name (null when it is not there) and its delegate.
    Core::FuiWindow* Window(const char* name) const { return m_pScene->FindWindow(Utils::String(name)); }
    template <class T> T* DelegateOf(const char* window) const
    {
        Core::FuiWindow* const found = Window(window);
        return found ? dynamic_cast<T*>(found->GetDelegate()) : nullptr;
    }
    std::string TopName() const
    {
        const Core::FuiWindow* const top = m_pScene ? m_pScene->GetTopWindow() : nullptr;
        return top ? std::string(top->getName().c_str()) : std::string("(none)");
    }

    // What a suite adds to each window before its delegate is made (labels,
    // bars, window animations).
    virtual void Decorate(Core::FuiWindow*) {}

    // ---- input -----------------------------------------------------------------------

    // Finger down and up again on a control of the window.
    void Tap(Core::FuiWindow* window, const char* control, u64 nFinger = 1)
    {
        TapAt(PointOn(window, control), nFinger);
    }
    // The same at a point in engine units (y up).
    void TapAt(const Math::Vector2& point, u64 nFinger = 1)
    {
        TouchDown(point, nFinger);
        TouchUp(point, nFinger);
    }
    // One finger's phases at points in engine units (y up); a finger is a
    // platform touch id.
    void TouchDown(const Math::Vector2& point, u64 nFinger = 1)
    {
        m_Input.GetView()->TouchBegan(nFinger, point.x, VIEW_HEIGHT - point.y);
    }
    void TouchMove(const Math::Vector2& point, u64 nFinger = 1)
    {
        m_Input.GetView()->TouchMoved(nFinger, point.x, VIEW_HEIGHT - point.y);
    }
    void TouchUp(const Math::Vector2& point, u64 nFinger = 1)
    {
        m_Input.GetView()->TouchEnded(nFinger, point.x, VIEW_HEIGHT - point.y);
    }
    void TouchCancel(const Math::Vector2& point, u64 nFinger = 1)
    {
        m_Input.GetView()->TouchCancelled(nFinger, point.x, VIEW_HEIGHT - point.y);
    }
    // Finger down on one control, slid onto another in steps, lifted there.
    void Drag(Core::FuiWindow* window, const char* from, const char* to, u64 nFinger = 1)
    {
        const Math::Vector2 start = PointOn(window, from);
        const Math::Vector2 end = PointOn(window, to);
        TouchDown(start, nFinger);
        TouchMove(Math::Vector2((start.x + end.x) / 2.0f, (start.y + end.y) / 2.0f), nFinger);
        TouchMove(end, nFinger);
        TouchUp(end, nFinger);
    }
    // A key pressed (action 0) or released (action 1), sent through the input
    // device as the keyboard and controllers send it.
    void Key(u16 nKey, u32 nAction = Core::KeyEventArgs::ACTION_PRESSED)
    {
        m_Input.SetKeyDown(nKey, nAction == Core::KeyEventArgs::ACTION_PRESSED);
        Core::KeyEventArgs key(nKey, nAction);
        m_Input.ProcessEvent(&key);
    }

    // A named control of the window, or a node of that name under one.
    static Core::Node* FindNode(Core::FuiWindow* window, const char* name)
    {
        if (Core::Node* const control = window->GetControl(Utils::String(name)))
            return control;
        for (Core::FuiWindowLayer* const layer : window->GetLayers())
            for (Core::Node* const control : layer->getChildNodes())
                if (Core::Node* const found = FindBelow(control, name))
                    return found;
        return nullptr;
    }
    // A point well inside a node under a control, in engine units.
    static Math::Vector2 PointOnNode(Core::Node* node)
    {
        if (const Core::FuiControl* const control = dynamic_cast<const Core::FuiControl*>(node)) {
            const Core::FuiRect& rect = control->GetScreenRect();
            if (rect.right > rect.left && rect.top > rect.bottom)
                return Math::Vector2((rect.left + rect.right) / 2.0f, (rect.bottom + rect.top) / 2.0f);
        }
        Math::Vector3 corner = Math::Vector3::ZERO;
        for (Core::Node* at = node; at && !dynamic_cast<Core::FuiWindowLayer*>(at); at = at->getParentNode())
            corner = corner + at->getPosition();
        return Math::Vector2(corner.x + CONTROL_SIDE / 4.0f, corner.y + CONTROL_SIDE / 4.0f);
    }

    // The middle of the control's screen rectangle once it has one, else a
    // point well inside a control made in code; in engine units.
    Math::Vector2 PointOn(Core::FuiWindow* window, const char* control) const
    {
        const Core::Node* const node = window ? window->GetControl(Utils::String(control)) : nullptr;
        EXPECT_NE(nullptr, node) << control;
        if (const Core::FuiControl* const shown = dynamic_cast<const Core::FuiControl*>(node)) {
            const Core::FuiRect& rect = shown->GetScreenRect();
            if (rect.right > rect.left && rect.top > rect.bottom)
                return Math::Vector2((rect.left + rect.right) / 2.0f, (rect.bottom + rect.top) / 2.0f);
        }
        const Math::Vector3 corner = node ? node->getPosition() : Math::Vector3::ZERO;
        return Math::Vector2(corner.x + CONTROL_SIDE / 4.0f, corner.y + CONTROL_SIDE / 4.0f);
    }

    // ---- time ------------------------------------------------------------------------

    // One frame of exactly 1/60 s: in a game scene the root's update, then
    // its end of frame; in the test's own scene the windows' update, then the
    // end-of-frame calls.
    void Frame()
    {
        Clock() += f64(FRAME_TIME);
        if (!m_pDirector) {
            m_pScene->GetWindowManager()->Update(FRAME_TIME);
            Handlers()->Dispatch();
            return;
        }
        Core::Root* const root = Core::Root::getInstance();
        root->Update();
        root->EndFrame();
    }
    void Frames(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            Frame();
    }

    // ---- recorded services -----------------------------------------------------------

    // A rewarded video watched to the end, as the network reports it.
    void EarnVideo(i32 nPoints)
    {
        Utils::ParamMap result;
        result[Utils::String("Feature")] = Utils::String("DirectVideo");
        result[Utils::String("Result")] = Utils::String("1");
        result[Utils::String("Method")] = Utils::String("Earned");
        result[Utils::String("Points")] = Utils::String(std::to_string(nPoints).c_str());
        AdManager::getInstance()->OnAdResult(Utils::String(RecordingAdAdapter::NAME), result);
    }
    const std::vector<std::string>& AnalyticsEvents() const { return m_Analytics.m_Events; }
    const std::vector<std::string>& SoundsPlayed() const { return m_Audio.m_Pool.m_Played; }
    const std::vector<std::string>& MusicFades() const { return m_Audio.m_Music.m_Fades; }

    Core::CScene* m_pScene = nullptr; // the test's own scene, or the director's current one
    Core::iOSInput m_Input;
    GameFixtures::RecordingAudioDevice m_Audio;
    GameFixtures::RecordingAnalytics m_Analytics;
    RecordingAdAdapter* m_pAds = nullptr; // owned by m_Ads

private:
    static constexpr const char* ANALYTICS_NAME = "window-test";

    static TestSupport::ENGINE_ROOT_DESC RootDesc(Ad::AudioDevice* audio)
    {
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_pAudioDevice = audio;
        return desc;
    }
    static f64& Clock()
    {
        static f64 s_fTime = 1000.0;
        return s_fTime;
    }
    static f64 FixtureTime() { return Clock(); }

    // The adapter active as the loader's only network.
    void UseAdAdapter()
    {
        Aux::AppInfoReply reply;
        reply.settings[Utils::String("AdBannerAreaInfo")] = Utils::String(RecordingAdAdapter::NAME);
        m_AdSettings.MergeReply(reply);
        Aux::AdBannerLoader* const ads = Aux::AdBannerLoader::getInstance();
        ads->DestroyAll();
        ads->SetAppInfo(&m_AdSettings);
        m_Ads.reset(new RecordingAdAdapter());
        m_pAds = m_Ads.get();
        ads->Register(m_pAds);
        ads->BuildActiveList();
    }

    // The fixture's windows, the project file and the test's own files as one
    // archive, with the shipped core pack beside it; the project file loaded.
    void MountFiles()
    {
        std::map<std::string, std::vector<unsigned char>> files = m_Files;
        const std::string project = WriteProjectFile();
        files["fixture.proj"].assign(project.begin(), project.end());
        const Vozurur::WindowKey* const keys = Vozurur::GetWindowKeys();
        for (u32 i = 0; i < Vozurur::WINDOW_KEY_COUNT; ++i) {
            const std::string key(keys[i].key);
            const std::string scene = key.substr(0, key.find('~'));
            const std::string window = key.substr(key.find('~') + 1);
            const auto own = m_Controls.find(key);
            files[WindowFileName(scene, window)] = WriteWindowFile(
                window, VIEW_WIDTH, VIEW_HEIGHT, own != m_Controls.end() ? own->second : DefaultControls(scene, window));
        }
        MountBesideCorePack(files);
        ASSERT_EQ(0u, Core::GameProjectFile::getInstance()->Load(Utils::String("fixture.proj")));
    }

    // Makes a new scene of that name current at once, as a switch does at the
    // end of a frame, with its freeze cut short.
    void SwitchTo(const char* name)
    {
        Core::Root* const root = Core::Root::getInstance();
        Core::Director* const director = Core::Director::getInstance();
        Core::CScene* const scene = Core::CScene::Create();
        m_pScene = nullptr;
        if (!director->SwitchScene(scene, Utils::String(name), nullptr)) {
            scene->Release();
            return;
        }
        director->ProcessPendingSwitch();
        Core::TriggerMgr::getInstance()->ClearAll(); // the freeze ends at the next update
        director->Update();
        root->ResetFrameTime();
        m_pScene = director->HasTransition() ? nullptr : director->GetCurrentScene();
    }

    static Core::Node* FindBelow(Core::Node* node, const char* name)
    {
        for (Core::Node* const child : node->getChildNodes()) {
            if (child->getName() == name)
                return child;
            if (Core::Node* const found = FindBelow(child, name))
                return found;
        }
        return nullptr;
    }

    // Hands what the input device reports to the test's own scene, as the
    // director does for its current one.
    struct SceneForward : public Base::EventListener
    {
        void OnEvent(Base::EventArgs* args) override
        {
            if (m_pScene)
                m_pScene->OnEvent(args);
        }
        Core::CScene* m_pScene = nullptr;
    };

    GameFixtures::SettingsScope m_Settings;
    TestSupport::EngineRoot m_Root;
    SceneForward m_Forward;
    std::unique_ptr<TestSupport::DirectorScope> m_pDirector;
    std::unique_ptr<TestSupport::ScopedFileHandlers> m_pHandlers;
    Core::RenderSystem* m_pSystem = nullptr; // the director's while a game scene is open
    std::unique_ptr<RecordingAdAdapter> m_Ads;
    Aux::AppInfo m_AdSettings;
    Core::EventManager* m_pSavedInput = nullptr;
    Core::Clock::TimeSource m_pSavedTimeSource = nullptr;
    std::vector<std::string> m_Keys;
    std::map<std::string, FileControls> m_Controls;
    std::map<std::string, std::vector<unsigned char>> m_Files;
    bool m_bSavedMusic = true;
    bool m_bSavedSound = true;
    float m_fSavedScale = 1.0f;
    u32 m_nSavedShort = 0;
    u32 m_nSavedLong = 0;
};

} // namespace WindowFixtures
