#include "LibAux/App/aux_ApplicationLoop.h"

#include <SDL.h>

#include "Engine/Runtime/core_Root.h"
#include "Engine/Timer/core_Clock.h"
#include "LibAux/App/aux_Application.h"
#include "LibAux/App/aux_InfoFile.h"
#include "LibAux/App/aux_OutputDeviceWatch.h"
#include "LibAux/Shell/aux_DialogLayer.h"
#include "LibAux/Shell/aux_ScriptedDialogBackend.h"
#include "RenderDevice/rd_RenderContext.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

// The loop's longest wait for an event while no frame is due.
const int IDLE_WAIT_MS = 100;

} // namespace

ApplicationLoop::ApplicationLoop(const ShellOptions& options)
    : m_Options(options), m_PreviousSource(AppAnimator::GetDefaultFrameSource())
{
    // The log reaches the terminal from the start, so what stops a launch
    // before the engine starts (no display, a bad information file) is read too.
    Utils::OutputDeviceManager::getInstance()->AddDevice(Utils::OutputDeviceDebugger::getInstance());
    LoadInfoFile(Utils::GetBundleFolder() + "/" + INFO_FILE_NAME);
    m_bEventsStarted = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (!m_bEventsStarted)
        Utils::LogError("ApplicationMain: no SDL events (%s).", SDL_GetError());
    OutputDeviceWatch::getInstance()->Start();

    // Nothing paces a fixed-step loop: the engine clock steps 1/60 s a frame,
    // from 0 at every launch (the times a frame sees then do not depend on
    // what ran before in the process, nor lose precision to it).
    if (m_Options.bHeadless || m_Options.bFixedStep) {
        AppAnimator::SetFrameSource(AppAnimator::FRAME_SOURCE_FIXED_STEP);
        AppAnimator::RestartFixedStepTime();
        m_pPreviousClock = Core::Clock::getInstance()->SetTimeSource(&AppAnimator::FixedStepTime);
    }
    // Without a display dialogs are recorded (and logged by the layer), never shown.
    if (m_Options.bHeadless) {
        m_pRecordedDialogs.reset(new ScriptedDialogBackend());
        m_pPreviousDialogs = DialogLayer::getInstance()->SetBackend(m_pRecordedDialogs.get());
    }
    m_pDelegate.reset(new AuxAppDelegate(m_Options));
}

ApplicationLoop::~ApplicationLoop()
{
    if (m_bLaunched && !m_bFinished)
        m_pDelegate->applicationWillTerminate();
    m_pDelegate.reset();
    if (m_Options.bHeadless || m_Options.bFixedStep)
        Core::Clock::getInstance()->SetTimeSource(m_pPreviousClock);
    if (m_pRecordedDialogs)
        DialogLayer::getInstance()->SetBackend(m_pPreviousDialogs);
    AppAnimator::SetFrameSource(m_PreviousSource);
    OutputDeviceWatch::getInstance()->Stop();
    if (m_bEventsStarted)
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

int ApplicationLoop::Launch()
{
    if (m_bLaunched)
        return m_nStatus;
    m_bLaunched = true;
    m_pDelegate->didFinishLaunching(Utils::ParamMap());
    if (!m_pDelegate->HasDrawingView())
        m_nStatus = STATUS_NO_DISPLAY;
    else if (m_pDelegate->GetStartResult() != RESULT_OK)
        m_nStatus = STATUS_NOT_STARTED;
    m_bRunning = m_nStatus == STATUS_OK;
    return m_nStatus;
}

bool ApplicationLoop::RunOnce()
{
    if (!m_bRunning)
        return false;
    AppAnimator* const animator = Application::getInstance()->GetAnimator();
    SDL_Event event;
    bool bHaveEvent = false;
    if (animator && animator->isAnimating() && !m_bQuitPosted) {
        const int waitMs = int(animator->SecondsToNextFrame() * 1000.0);
        bHaveEvent = waitMs > 1 ? SDL_WaitEventTimeout(&event, waitMs) != 0 : SDL_PollEvent(&event) != 0;
    } else {
        bHaveEvent = SDL_WaitEventTimeout(&event, IDLE_WAIT_MS) != 0;
    }
    while (bHaveEvent && m_bRunning) {
        m_bRunning = m_pDelegate->HandleEvent(event);
        bHaveEvent = m_bRunning && SDL_PollEvent(&event) != 0;
    }
    if (!m_bRunning || m_bQuitPosted)
        return m_bRunning;
    if (animator && animator->Fire())
        ++m_nFrames;
    if (m_Options.nFrames != 0 && m_nFrames >= m_Options.nFrames) {
        // After the last frame: the picture, then the same quit a user gives.
        SaveScreenshot();
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        if (SDL_PushEvent(&quit) != 1)
            m_bRunning = false;
        m_bQuitPosted = true;
    }
    return m_bRunning;
}

int ApplicationLoop::Finish()
{
    if (m_bFinished)
        return m_nStatus;
    m_bFinished = true;
    m_bRunning = false;
    // A quit before the frame count still leaves the last frame's picture.
    if (m_nFrames > 0)
        SaveScreenshot();
    if (m_bLaunched)
        m_pDelegate->applicationWillTerminate();
    return m_nStatus;
}

void ApplicationLoop::SaveScreenshot()
{
    if (m_bShotSaved || m_Options.screenshot.empty())
        return;
    m_bShotSaved = true;
    Rd::RenderContext* const context = Core::Root::getInstance()->pDefaultRenderContext;
    if (context && context->SaveScreenshot(0, m_Options.screenshot) == RESULT_OK)
        m_SavedScreenshot = Utils::GetDocumentPath(m_Options.screenshot);
}

int ApplicationMain(const ShellOptions& options)
{
    ApplicationLoop loop(options);
    if (loop.Launch() == ApplicationLoop::STATUS_OK) {
        while (loop.RunOnce()) {
        }
    }
    return loop.Finish();
}

} // namespace Aux
