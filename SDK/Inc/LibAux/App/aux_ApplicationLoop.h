#pragma once
// The platform's application loop over SDL2. Made, it reads the information
// file and starts SDL's events and the audio output watch (and, headless or on a fixed step, sets the
// engine clock and the dialogs up for it); Launch runs the delegate's launch;
// each pass waits for an event or the next frame, hands every pending event
// to the delegate and runs the frame when the animator fires; Finish saves the
// screenshot and terminates. ApplicationMain runs it to the end; tests step
// it pass by pass, feeding it SDL events.
#include <memory>

#include "LibAux/App/aux_AuxAppDelegate.h"
#include "LibAux/App/aux_AppAnimator.h"

namespace Aux {

class DialogBackend;
class ScriptedDialogBackend;

class ApplicationLoop
{
public:
    // Exit statuses of the program.
    static constexpr int STATUS_OK = 0;
    static constexpr int STATUS_NOT_STARTED = 1; // the engine did not start
    static constexpr int STATUS_NO_DISPLAY = 2;  // no drawing view could be made

    explicit ApplicationLoop(const ShellOptions& options);
    // Terminates the application when Finish did not, and puts back what the
    // loop changed (clock, dialogs, frame source, the audio output watch,
    // SDL's events).
    ~ApplicationLoop();
    ApplicationLoop(const ApplicationLoop&) = delete;
    ApplicationLoop& operator=(const ApplicationLoop&) = delete;

    // The delegate's launch; the status so far (STATUS_OK: the loop may run).
    int Launch();
    // One pass: an event or the next frame waited for, every pending event
    // handled, the frame run when due. After the frame count's last frame the
    // screenshot is saved and a quit posted, as a user would quit. False once
    // the loop has ended (a quit was handled, or the launch failed).
    bool RunOnce();
    // Saves the screenshot when frames ran and none was saved yet,
    // terminates, and gives the exit status.
    int Finish();

    bool IsRunning() const { return m_bRunning; }
    u32 GetFrameCount() const { return m_nFrames; }
    // Where the screenshot was written; empty while none was (none asked for,
    // no frame ran, or the write failed).
    const Utils::String& GetSavedScreenshot() const { return m_SavedScreenshot; }
    AuxAppDelegate& GetDelegate() { return *m_pDelegate; }

private:
    void SaveScreenshot();

    ShellOptions m_Options;
    std::unique_ptr<AuxAppDelegate> m_pDelegate;
    std::unique_ptr<ScriptedDialogBackend> m_pRecordedDialogs; // headless: dialogs are recorded, never shown
    DialogBackend* m_pPreviousDialogs = nullptr;
    f64 (*m_pPreviousClock)() = nullptr;
    AppAnimator::FrameSource m_PreviousSource;
    bool m_bEventsStarted = false;
    int m_nStatus = STATUS_OK;
    bool m_bLaunched = false;
    bool m_bRunning = false;
    bool m_bQuitPosted = false;
    bool m_bShotSaved = false;
    bool m_bFinished = false;
    u32 m_nFrames = 0;
    Utils::String m_SavedScreenshot;
};

// The loop run to its end: Launch, RunOnce until it ends, Finish; the exit status.
int ApplicationMain(const ShellOptions& options);

} // namespace Aux
