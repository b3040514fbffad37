#pragma once
// The application delegate: the platform's life-cycle and notification
// callbacks, forwarded to the application object, the notification
// handlers, the application-information service and the local
// notifications. On this platform SDL2 reports the life cycle: resign active
// is the window minimised or hidden, or the application entering the
// background (not a lost focus); become active is the window restored or
// shown; terminate follows the quit request.
#include <map>

#include "Tier0/Utils/util_String.h"

union SDL_Event;

namespace Rd {
class GraphicsProtocal;
}

namespace Aux {

class RootViewController;

// How the shell runs the program.
struct ShellOptions
{
    bool bHeadless = false;   // no window: an off-screen surface, frames on a fixed 1/60 s step
    bool bFixedStep = false;  // frames on a fixed 1/60 s step, one each pass, also in a window (tests)
    u32 nFrames = 0;          // frames to run before quitting; 0: until the platform quits
    Utils::String screenshot; // saved in the documents folder after the last frame; empty: none
};

class AuxAppDelegate
{
public:
    // Every orientation: portrait 2, upside down 4, landscape right 8, left 16.
    static const u32 ALL_ORIENTATIONS = 30;

    explicit AuxAppDelegate(const ShellOptions& options);
    // Releases the drawing view and the root view controller.
    ~AuxAppDelegate();
    AuxAppDelegate(const AuxAppDelegate&) = delete;
    AuxAppDelegate& operator=(const AuxAppDelegate&) = delete;

    // The launch sequence: the drawing view, the whole start-up of engine and
    // game, the root view controller in the global pointer table, the launch
    // notification. Without a drawing view (no display, or no off-screen GL)
    // nothing is started and the start result is 31. True.
    bool didFinishLaunching(const Utils::ParamMap& launchOptions);
    // The start-up's result (0, or 31 when the engine did not start).
    u32 GetStartResult() const { return m_nStartResult; }
    bool HasDrawingView() const { return m_pView != nullptr; }
    Rd::GraphicsProtocal* GetDrawingView() const { return m_pView; }
    RootViewController* GetRootViewController() const { return m_pRootViewController; }

    bool openURL(const Utils::String& url, const Utils::String& sourceApplication, const Utils::String& annotation);
    // True whatever the handlers answered.
    bool handleOpenURL(const Utils::String& url);
    // The token's description without "<", ">" and spaces goes to the
    // application-information service.
    void didRegisterForRemoteNotifications(const Utils::String& tokenDescription);
    void didFailToRegisterForRemoteNotifications(const Utils::String& error);
    // The badge becomes the integer under "badge" of the "aps" dictionary (0 when absent).
    void didReceiveRemoteNotification(const std::map<Utils::String, Utils::ParamMap>& userInfo);
    // The notification's "ID" (empty when absent) goes to the local notifications.
    void didReceiveLocalNotification(const Utils::ParamMap& userInfo);
    u32 supportedInterfaceOrientationsForWindow() const { return ALL_ORIENTATIONS; }
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationWillTerminate();

    // One SDL event: the life cycle from window and application events, then
    // the text entry, the touch view, the controllers and the audio output
    // devices (OutputDeviceWatch). False on a quit request.
    bool HandleEvent(const SDL_Event& event);

    i32 GetIconBadgeNumber() const { return m_nBadgeNumber; }

    // A device token's description as the service keeps it.
    static Utils::String TokenText(const Utils::String& description);

private:
    ShellOptions m_Options;
    Rd::GraphicsProtocal* m_pView = nullptr;                 // one reference
    RootViewController* m_pRootViewController = nullptr;     // one reference
    u32 m_nStartResult = 0;
    i32 m_nBadgeNumber = 0;
    bool m_bTerminated = false;
};


} // namespace Aux
