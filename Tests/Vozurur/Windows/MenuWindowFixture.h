#pragma once
// The menu windows' test bed, over the window fixture: the game's packed
// windows, tables and pictures mounted, a project whose three scenes list the
// menu windows' files (so the scene loads them, with their delegates, when
// they are shown), the fixture's scene made the director's current one under
// a scene name, clicks fired through the responder bound to a control or a
// node, an audio device that writes down music volumes, cross-fades and
// effects, recorded analytics, and scene switches followed. The sound
// switches, the language and the play state are put back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../RecordingAudio.h"
#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Director/core_DeviceLayouts.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "Engine/UI/core_FuiResponder.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "TestSupport/DirectorFixtures.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Game/voz_WindowKeys.h"
#include "Vozurur/Services/voz_SoundMgr.h"
#include "WindowFixture.h"

namespace WindowFixtures {

// Music that also writes down every volume it is given.
class VolumeMusic : public GameFixtures::RecordingMusic
{
public:
    void SetVolume(float fVolume) override { m_Volumes.push_back(fVolume); }
    std::vector<float> m_Volumes;
};

class MenuAudioDevice : public TestSupport::StubAudioDevice
{
public:
    Ad::AudioBGM* GetBGM() override { return &m_Music; }
    Ad::AudioPool* GetPool() override { return &m_Pool; }

    GameFixtures::RecordingPool m_Pool;
    VolumeMusic m_Music;
};

class MenuWindowTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_Handlers.AddEngineHandlers();
        // The project: the menu windows of the three scenes, no other window.
        Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
        const std::string folder = TestSupport::MakeTempFolder("menu-project");
        TestSupport::WriteFile(folder + "/menus.proj", ProjectText());
        fileSystem->UnmountAll();
        fileSystem->Mount(Vfs::FolderContainer::Create(folder.c_str()));
        ASSERT_EQ(0u, Core::GameProjectFile::getInstance()->Load(Utils::String("menus.proj")));
        fileSystem->UnmountAll();
        TestSupport::RemoveTree(folder);
        for (const char* pack : {"core", "ui", "data", "partical"})
            ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(
                              Utils::String(std::string(ENGINE_CONTENT_DIR) + "/" + pack + ".lpk"))))
                << pack;

        Core::Root* const root = Core::Root::getInstance();
        m_pSavedAudio = root->pAudioDevice;
        root->pAudioDevice = &m_Audio;
        Aux::AnalyticsMgr::getInstance()->Register(Utils::String("menu-test"), &m_Analytics);

        Vozurur::SoundMgr* const sound = Vozurur::SoundMgr::getInstance();
        m_bSavedMusicOn = sound->m_bMusicOn;
        m_bSavedSoundOn = sound->m_bSoundOn;
        m_SavedStageMusic = sound->m_strStageMusic;
        sound->m_bMusicOn = sound->m_bSoundOn = true;
        sound->m_strStageMusic = Utils::String();

        Core::LanguagePack* const pack = Core::LanguagePack::getInstance();
        pack->SetFile(Utils::String("data/language.dbc"));
        ASSERT_EQ(0u, pack->Load(0));


        const Vozurur::WindowKey* const keys = Vozurur::GetWindowKeys();
        for (u32 i = 0; i < Vozurur::WINDOW_KEY_COUNT; ++i)
            RegisterKey(keys[i].key, keys[i].factory);
    }

    void TearDown() override
    {
        Core::Director::getInstance()->Destroy(); // the scenes and their windows, while the services are there
        WindowTest::TearDown();
        Core::ActorMgr::getInstance()->SetRunning(true); // play as a test found it
        Core::LanguagePack::getInstance()->Load(0);
        Vozurur::SoundMgr* const sound = Vozurur::SoundMgr::getInstance();
        sound->m_bMusicOn = m_bSavedMusicOn;
        sound->m_bSoundOn = m_bSavedSoundOn;
        sound->m_strStageMusic = m_SavedStageMusic;
        Aux::AnalyticsMgr::getInstance()->Unregister(Utils::String("menu-test"));
        Core::Root::getInstance()->pAudioDevice = m_pSavedAudio;
    }

    // The fixture's scene becomes the director's current scene under the
    // name, as after a switch; its windows then load from the project.
    void EnterScene(const char* sceneName)
    {
        Core::Root* const root = Core::Root::getInstance();
        const float fFrameTime = root->fFrameTime;
        const f64 fAbsoluteTime = root->fAbsoluteTime, fTimeSinceStart = root->fTimeSinceStart;
        Core::Director* const director = Core::Director::getInstance();
        m_pScene->AddRef(); // the director's
        ASSERT_EQ(1u, director->SwitchScene(m_pScene, Utils::String(sceneName), nullptr));
        director->ProcessPendingSwitch();
        Core::TriggerMgr::getInstance()->ClearAll(); // the freeze ends at the next update
        director->Update();
        ASSERT_FALSE(director->HasTransition());
        ASSERT_EQ(m_pScene, director->GetCurrentScene());
        m_Input.UnregisterListener(m_pScene); // the fixture hands the scene its input already
        root->fFrameTime = fFrameTime;
        root->fAbsoluteTime = fAbsoluteTime;
        root->fTimeSinceStart = fTimeSinceStart;
    }

    // Shows the scene's window (loaded from the project when it is not
    // there), then one frame; null when the scene has no such window.
    Core::FuiWindow* Show(const char* name)
    {
        m_pScene->ShowWindow(Utils::String(name));
        Frame();
        return m_pScene->FindWindow(Utils::String(name));
    }
    Core::FuiWindow* Find(const char* name) const { return m_pScene->FindWindow(Utils::String(name)); }

    // One frame as the director runs it for the current scene: the windows'
    // update hooks, then the window manager's update and the end-of-frame calls.
    void Frame()
    {
        Core::FuiManager* const windows = m_pScene->GetWindowManager();
        windows->NotifyUpdate(FRAME_TIME);
        windows->NotifyLateUpdate(FRAME_TIME);
        WindowTest::Frame();
    }

    // The click bound to the node fires as a tap would fire it; the call runs
    // at the end of the frame. False when nothing is bound.
    static bool ClickNode(Core::Node* node)
    {
        Core::FuiResponder* const responder =
            node ? static_cast<Core::FuiResponder*>(
                       node->findComponent(CU::FClass::hashName("Core.FuiResponder"), false))
                 : nullptr;
        if (!responder || !responder->GetCallback(Core::FuiResponder::CB_CLICK))
            return false;
        responder->FireCallback(Core::FuiResponder::CB_CLICK, nullptr, 0);
        return true;
    }
    // The same for a named control of the window, then one frame.
    void Click(Core::FuiWindow* window, const char* control)
    {
        ASSERT_TRUE(ClickNode(window ? window->GetControl(Utils::String(control)) : nullptr)) << control;
        Frame();
    }

    std::string TopName() const
    {
        const Core::FuiWindow* const top = m_pScene->GetTopWindow();
        return top ? std::string(top->getName().c_str()) : std::string("(none)");
    }

    // The scene the director switches to at the end of the frame, or "" when
    // none was asked for.
    static std::string SwitchedTo()
    {
        Core::Director* const director = Core::Director::getInstance();
        if (director->GetPendingSwitchCount() == 0)
            return std::string();
        director->ProcessPendingSwitch();
        const Core::CScene* const scene = director->GetCurrentScene();
        return scene ? std::string(scene->GetName().c_str()) : std::string("(none)");
    }

    // The value the saved settings file holds for the key ("" when none).
    static std::string SavedValue(const char* key)
    {
        Utils::Settings saved;
        saved.setFileName(Utils::String("settings.dat"));
        if (saved.Load() != 0 || !saved.HasKey(Utils::String(key)))
            return std::string();
        return std::to_string(saved.GetInt(Utils::String(key), 0));
    }

    static bool PlayRunning() { return Core::ActorMgr::getInstance()->IsRunning(); }

    // The windows each scene of the project lists.
    struct SceneWindows
    {
        const char* scene;
        std::vector<const char*> windows;
    };
    virtual std::vector<SceneWindows> ProjectScenes() const
    {
        return {
            {"main", {"MainWindow", "option", "start", "setcontrol"}},
            {"game", {"pause", "state", "option", "setcontrol"}},
            {"customs", {"pause", "state", "option", "end", "setcontrol"}},
        };
    }

    std::string ProjectText() const
    {
        // The layout fixed to the test screen's own, so reading the project
        // changes no device type or view.
        const Core::DeviceLayout* const own = Core::GetDeviceLayout(Utils::SystemInfo::getInstance()->GetDeviceType());
        const std::string layout = own ? own->m_szName : "ui_pc";
        std::string text = "<Project><DeviceInfo><layout>1</layout></DeviceInfo>";
        for (const SceneWindows& entry : ProjectScenes()) {
            text += std::string("<Scene Name=\"") + entry.scene + "\">";
            for (const char* window : entry.windows)
                text += std::string("<Window Name=\"") + window + "\"><" + layout + ">ui/" + entry.scene + "/" +
                        window + ".wnd</" + layout + "></Window>";
            text += "</Scene>";
        }
        return text + "</Project>";
    }

    MenuAudioDevice m_Audio;
    GameFixtures::RecordingAnalytics m_Analytics;

private:
    TestSupport::ScopedFileHandlers m_Handlers;
    TestSupport::DirectorScope m_Director;
    Ad::AudioDevice* m_pSavedAudio = nullptr;
    bool m_bSavedMusicOn = true;
    bool m_bSavedSoundOn = true;
    Utils::String m_SavedStageMusic;
};

} // namespace WindowFixtures
