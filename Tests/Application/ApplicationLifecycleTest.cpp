// The application object and the shell in this process, over the shipped
// content and a headless drawing view: the start-up, the guarded life-cycle
// handlers, frames while inactive, a scripted event list through the shell's
// loop, the exit the application's delegate asks for, the audio output
// device going and coming back, and the notification handlers. Each test leaves the application
// destroyed and the class service as it found it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Engine/Classes/core_ClassTable.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "LibAux/App/aux_AppAnimator.h"
#include "LibAux/App/aux_AppNotifyHandler.h"
#include "LibAux/App/aux_Application.h"
#include "LibAux/App/aux_ApplicationLoop.h"
#include "LibAux/App/aux_AuxAppDelegate.h"
#include "LibAux/App/aux_Runnable.h"
#include "LibAux/Audio/oal_AudioSession.h"
#include "LibAux/Shell/aux_MyAuxDelegate.h"
#include "LibAux/Shell/aux_ViewController.h"
#include "RenderDevice/rd_GraphicsView.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnv.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Settings.h"

namespace {

const char* const AD_INFLUENCE = "Aux.AdInfluence";
const char* const SETTINGS_FILE = "lifecycle.dat";

// Counts what the application asks of the game; the test owns it.
class CountingRunnable : public Aux::Runnable
{
public:
    void PreInit() override { ++preInits; }
    void Start() override
    {
        ++starts;
        Utils::Settings::getInstance()->setFileName(SETTINGS_FILE);
        if (onStart)
            onStart();
    }
    void Exit() override
    {
        ++exits;
        Utils::Settings::getInstance()->setFileName(Utils::String());
    }
    void BeforeExit() override { ++beforeExits; }
    void GetAppInfoEntries(std::vector<Utils::String>& entries, i32&, i32&) override { ++entryCalls; (void)entries; }
    void OnPause() override { ++pauses; }
    void OnResume() override { ++resumes; }

    int preInits = 0, starts = 0, exits = 0, beforeExits = 0, entryCalls = 0, pauses = 0, resumes = 0;
    std::function<void()> onStart; // the game's own start-up work
};

bool SettingsFileExists()
{
    FILE* const file = fopen(Utils::GetDocumentPath(SETTINGS_FILE).c_str(), "rb");
    if (file)
        fclose(file);
    return file != nullptr;
}

// A handler the end of the frame runs: proves whether a frame ended.
struct FrameEnds
{
    u64 Count(u64, u64, u64)
    {
        ++n;
        return 0;
    }
    int n = 0;
};

// A step run at the end of every frame, told the frame's number from 1,
// until it answers false.
class FrameScript
{
public:
    explicit FrameScript(std::function<bool(int)> step) : m_Step(std::move(step)) {}
    // From the game's start-up: the first step ends the first frame.
    void Begin() { Core::Root::RunOnMainThread(Utils::MakeCallback(this, &FrameScript::EndOfFrame), true); }
    int Frames() const { return m_nFrames; }

private:
    u64 EndOfFrame(u64, u64, u64)
    {
        if (m_Step(++m_nFrames))
            Begin();
        return 0;
    }

    std::function<bool(int)> m_Step;
    int m_nFrames = 0;
};

int CountLines(const TestSupport::LogCapture& log, const std::string& text)
{
    int count = 0;
    for (const std::string& line : log.lines())
        count += line == text ? 1 : 0;
    return count;
}

class ApplicationLifecycle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_bAdInfluenceKnown = CU::ComponentService::getInstance()->FindClass(AD_INFLUENCE) != nullptr;
        Aux::SetupApplication(&m_Runnable, std::vector<Utils::String>());
    }
    void TearDown() override
    {
        if (Aux::Application::getInstance()->IsStarted())
            Aux::OnApplicationTerminate();
        Aux::SetupApplication(nullptr, std::vector<Utils::String>());
        if (!m_bAdInfluenceKnown)
            CU::ComponentService::getInstance()->UnregisterClass(AD_INFLUENCE);
        Utils::SafeRelease(m_pView);
    }

    // The whole start-up over a headless view of the default screen.
    u32 Start()
    {
        Rd::GRAPHICS_VIEW_DESC desc;
        desc.m_bHeadless = true;
        m_pView = Rd::GraphicsView::viewWithFrame(desc);
        return Aux::StartApplication(m_pView);
    }

    // The platform loop of a headless program until it quits; its status.
    // A script that never quits still ends after 600 frames.
    int RunProgram(FrameScript& script)
    {
        m_Runnable.onStart = [&script] { script.Begin(); };
        EXPECT_EQ(0, SDL_InitSubSystem(SDL_INIT_EVENTS));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Aux::ShellOptions options;
        options.bHeadless = true;
        options.nFrames = 600;
        const int status = Aux::ApplicationMain(options);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        m_Runnable.onStart = nullptr;
        return status;
    }

    TestSupport::ScopedEnv m_Bundle{"ENGINE_BUNDLE_DIR", ENGINE_CONTENT_DIR};
    CountingRunnable m_Runnable;
    Rd::GraphicsProtocal* m_pView = nullptr;
    bool m_bAdInfluenceKnown = false;
};

} // namespace

TEST_F(ApplicationLifecycle, StartUpRunsTheGameOnceAndRegistersTheEngineClasses)
{
    TestSupport::LogCapture log;
    ASSERT_EQ(0u, Start());
    EXPECT_EQ(1, m_Runnable.preInits);
    EXPECT_EQ(1, m_Runnable.starts);
    EXPECT_EQ(1, m_Runnable.entryCalls);
    EXPECT_EQ(0, m_Runnable.resumes); // the first become-active changes nothing
    Aux::OnApplicationBecomeActive();
    EXPECT_EQ(0, m_Runnable.resumes);

    Core::Root* const root = Core::Root::getInstance();
    EXPECT_NE(nullptr, root->pNetDriver);
    EXPECT_NE(nullptr, Aux::Application::getInstance()->GetMainRenderSystem());
    ASSERT_NE(nullptr, Aux::Application::getInstance()->GetAnimator());
    EXPECT_TRUE(Aux::Application::getInstance()->GetAnimator()->isAnimating());
    EXPECT_EQ(Vfs::FileSystem::getInstance(), root->pFileSystem);
    EXPECT_EQ(static_cast<Vfs::FileSystem::Delegate*>(Aux::Application::getInstance()),
              Vfs::FileSystem::getInstance()->GetDelegate());
    EXPECT_NE(nullptr, CU::ComponentService::getInstance()->FindClass(AD_INFLUENCE));
    CU::FClass** const table = Core::GetClassTable();
    ASSERT_NE(nullptr, table);
    EXPECT_NE(nullptr, table[0]);

    Aux::OnApplicationTerminate();
    EXPECT_EQ(1, m_Runnable.beforeExits);
    EXPECT_EQ(1, m_Runnable.exits);
    EXPECT_FALSE(Aux::Application::getInstance()->IsStarted());
    EXPECT_TRUE(log.has("Aux::Destroy."));
    EXPECT_TRUE(log.has("Root::Destroy()."));
}

TEST_F(ApplicationLifecycle, FramesRunOnlyWhileActiveAndTheHandlersAreGuarded)
{
    ASSERT_EQ(0u, Start());
    FrameEnds ends;
    Core::Root::RunOnMainThread(Utils::MakeCallback(&ends, &FrameEnds::Count), true);
    Aux::Application::getInstance()->Update();
    EXPECT_EQ(1, ends.n);

    Aux::OnApplicationResignActive();
    Aux::OnApplicationResignActive();
    EXPECT_EQ(1, m_Runnable.pauses);
    EXPECT_EQ(0, m_Runnable.m_bActive);
    EXPECT_FALSE(Aux::Application::getInstance()->GetAnimator()->isAnimating());
    EXPECT_TRUE(SettingsFileExists());

    // A frame that still arrives while inactive runs nothing, not even the end of frame.
    Core::Root::RunOnMainThread(Utils::MakeCallback(&ends, &FrameEnds::Count), true);
    Aux::Application::getInstance()->Update();
    EXPECT_EQ(1, ends.n);

    Aux::OnApplicationBecomeActive();
    Aux::OnApplicationBecomeActive();
    EXPECT_EQ(1, m_Runnable.resumes);
    EXPECT_TRUE(Aux::Application::getInstance()->GetAnimator()->isAnimating());
    Aux::Application::getInstance()->Update();
    EXPECT_EQ(2, ends.n);
}

TEST_F(ApplicationLifecycle, ScriptedEventsThroughTheShellPauseOnceResumeOnceAndEndOnce)
{
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_EVENTS));
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // resign, resign, become, become, quit
    const Uint8 WINDOW_EVENTS[] = {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_RESTORED,
                                   SDL_WINDOWEVENT_SHOWN};
    for (const Uint8 windowEvent : WINDOW_EVENTS) {
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        ASSERT_EQ(1, SDL_PushEvent(&event));
    }
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    ASSERT_EQ(1, SDL_PushEvent(&quit));

    TestSupport::LogCapture log;
    Aux::ShellOptions options;
    options.bHeadless = true;
    EXPECT_EQ(0, Aux::ApplicationMain(options));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);

    EXPECT_EQ(1, m_Runnable.pauses);
    EXPECT_EQ(1, m_Runnable.resumes);
    EXPECT_EQ(1, m_Runnable.exits);
    EXPECT_TRUE(SettingsFileExists()); // the one save of the one pause
    EXPECT_EQ(1, CountLines(log, "Aux::Destroy."));
    EXPECT_EQ(nullptr, Core::__PTR_GLOBAL->pRootViewController);
}

TEST_F(ApplicationLifecycle, ExitApplicationEndsTheRunningProgramThroughTheUsualQuit)
{
    FrameScript script([](int frame) {
        if (frame < 3)
            return true;
        Aux::MyAuxDelegate::sharedInstance()->exitApplication();
        return false;
    });
    TestSupport::LogCapture log;
    EXPECT_EQ(0, RunProgram(script));
    EXPECT_EQ(3, script.Frames()) << "no frame runs after the quit";
    EXPECT_EQ(1, m_Runnable.exits);
    EXPECT_EQ(1, CountLines(log, "Aux::Destroy."));
    EXPECT_FALSE(Aux::Application::getInstance()->IsStarted());
}

// The output device going and coming back, as SDL reports it to the running
// program: sound suspends once and resumes once; capture devices and a second
// removal change nothing.
TEST_F(ApplicationLifecycle, ARemovedAndReAddedOutputDeviceSuspendsAndResumesTheAudioOnce)
{
    const auto post = [](u32 type, u8 capture) {
        SDL_Event event = {};
        event.type = type;
        event.adevice.iscapture = capture;
        EXPECT_EQ(1, SDL_PushEvent(&event));
    };
    OAL::AudioSession* const session = OAL::AudioSession::getInstance();
    std::vector<bool> active; // the session at each frame's end
    FrameScript script([&](int frame) {
        active.push_back(session->IsActive());
        switch (frame) {
        case 1:
            post(SDL_AUDIODEVICEREMOVED, 0);
            return true;
        case 2:
            post(SDL_AUDIODEVICEREMOVED, 0);
            post(SDL_AUDIODEVICEREMOVED, 1);
            post(SDL_AUDIODEVICEADDED, 1);
            return true;
        case 3:
            post(SDL_AUDIODEVICEADDED, 0);
            return true;
        case 4:
            post(SDL_AUDIODEVICEADDED, 0);
            return true;
        default:
            Aux::MyAuxDelegate::sharedInstance()->exitApplication();
            return false;
        }
    });
    TestSupport::LogCapture log;
    EXPECT_EQ(0, RunProgram(script));
    EXPECT_EQ((std::vector<bool>{true, false, false, true, true}), active);
    EXPECT_EQ(1, CountLines(log, "beginInterruption"));
    EXPECT_EQ(1, CountLines(log, "endInterruption"));
    EXPECT_EQ(1, m_Runnable.exits);
}

TEST_F(ApplicationLifecycle, AFailedEngineStartBindsNothingAndShutsDownCleanly)
{
    TestSupport::LogCapture log;
    EXPECT_EQ(31u, Aux::StartApplication(nullptr)); // no drawing view: no render context
    EXPECT_TRUE(log.has("[Error] Initialize Default RenderContext Failed!"));
    EXPECT_EQ(nullptr, Aux::Application::getInstance()->GetMainRenderSystem());
    EXPECT_EQ(nullptr, Aux::Application::getInstance()->GetAnimator());
    EXPECT_EQ(0, m_Runnable.starts);
    Aux::Application::getInstance()->Update(); // nothing to draw into: no crash
    Aux::OnApplicationTerminate();
    EXPECT_EQ(1, m_Runnable.exits);
    EXPECT_TRUE(log.has("Root::Destroy()."));
}

TEST_F(ApplicationLifecycle, AResignIntoAReadOnlyDocumentsFolderIsLoggedAndTheProgramGoesOn)
{
    ASSERT_EQ(0u, Start());
    TestSupport::ScopedEnv documents("ENGINE_DOCUMENTS_DIR", "/proc/no-such-folder");
    TestSupport::LogCapture log;
    Aux::OnApplicationResignActive();
    EXPECT_EQ(1, m_Runnable.pauses);
    EXPECT_TRUE(log.contains("Saving settings to file ["));
    Aux::OnApplicationBecomeActive();
    EXPECT_EQ(1, m_Runnable.resumes);
}

namespace {

class AnsweringHandler : public Aux::AppNotifyHandler
{
public:
    explicit AnsweringHandler(bool bAnswer) : m_bAnswer(bAnswer) {}
    bool openURL(Aux::Application*, const Utils::String& url, const Utils::String&, const Utils::String&) override
    {
        m_Urls.push_back(url);
        return m_bAnswer;
    }
    bool handleOpenURL(Aux::Application*, const Utils::String&) override { return m_bAnswer; }
    bool didFinishLaunching(Aux::Application*, const Utils::ParamMap&) override
    {
        ++m_nLaunches;
        return m_bAnswer;
    }

    bool m_bAnswer;
    std::vector<Utils::String> m_Urls;
    int m_nLaunches = 0;
};

} // namespace

TEST(AppNotifyHandler, EveryHandlerIsToldAndOneTrueAnswerIsEnough)
{
    EXPECT_FALSE(Aux::AppNotifyHandler::NotifyOpenURL(nullptr, "a://b", "", ""));
    {
        AnsweringHandler first(true);
        AnsweringHandler second(false);
        AnsweringHandler third(false);
        EXPECT_TRUE(Aux::AppNotifyHandler::NotifyOpenURL(nullptr, "game://open", "src", "note"));
        for (const AnsweringHandler* handler : {&first, &second, &third})
            EXPECT_EQ(std::vector<Utils::String>{"game://open"}, handler->m_Urls);
        EXPECT_TRUE(Aux::AppNotifyHandler::NotifyDidFinishLaunching(nullptr, Utils::ParamMap()));
        EXPECT_EQ(1, third.m_nLaunches);
    }
    {
        AnsweringHandler only(false);
        EXPECT_FALSE(Aux::AppNotifyHandler::NotifyHandleOpenURL(nullptr, "x://y"));
        // The delegate answers a handle-open-URL with true whatever the handlers say.
        Aux::AuxAppDelegate delegate{Aux::ShellOptions()};
        EXPECT_TRUE(delegate.handleOpenURL("x://y"));
        EXPECT_FALSE(delegate.openURL("x://y", "", ""));
    }
    EXPECT_TRUE(Aux::AppNotifyHandler::getHandlers().empty());
}

TEST(LaunchArguments, TheListIsWhatTheEntryHandedOver)
{
    Aux::SetupApplication(nullptr, {"-vfslog", "-monster"});
    EXPECT_EQ(0, Aux::FindArgument("-vfslog"));
    EXPECT_EQ(1, Aux::FindArgument("-monster"));
    EXPECT_EQ(-1, Aux::FindArgument("-other"));
    Aux::SetupApplication(nullptr, std::vector<Utils::String>());
    EXPECT_TRUE(Aux::GetArguments().empty());
    EXPECT_EQ(-1, Aux::FindArgument("-vfslog"));
}
