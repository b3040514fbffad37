// The application delegate and the platform's application loop over SDL2.
#include "LibAux/App/aux_AuxAppDelegate.h"

#include <SDL.h>

#include "Engine/Input/core_InputDelegate.h"
#include "Engine/Input/core_Keyboard.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Input/core_iOSJoyStick.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/UI/core_TextFieldDelegate.h"
#include "LibAux/App/aux_AppAnimator.h"
#include "LibAux/App/aux_AppNotifyHandler.h"
#include "LibAux/App/aux_Application.h"
#include "LibAux/App/aux_OutputDeviceWatch.h"
#include "LibAux/App/aux_RootViewController.h"
#include "LibAux/AppInfo/aux_AppInfo.h"
#include "LibAux/Notification/os_LocalNotification.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "LibAux/Platform/aux_InterfaceOrientation.h"
#include "RenderDevice/rd_GraphicsView.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

// The drawing view's frame: the screen in points, the long side across
// unless the information file lists portrait orientations only.
void ViewFrame(int& width, int& height)
{
    const Utils::SystemInfo* const system = Utils::SystemInfo::getInstance();
    const int longSide = int(system->GetScreenLongSide());
    const int shortSide = int(system->GetScreenShortSide());
    const InfoDictionary* const info = InfoDictionary::getInstance();
    const bool bPortraitOnly =
        !info->SupportsOrientation(Utils::String(InterfaceOrientationName(ORIENTATION_LANDSCAPE_RIGHT))) &&
        !info->SupportsOrientation(Utils::String(InterfaceOrientationName(ORIENTATION_LANDSCAPE_LEFT))) &&
        !info->GetSupportedOrientations().empty();
    width = bPortraitOnly ? shortSide : longSide;
    height = bPortraitOnly ? longSide : shortSide;
}

bool IsResignEvent(const SDL_Event& event)
{
    if (event.type == SDL_APP_WILLENTERBACKGROUND)
        return true;
    return event.type == SDL_WINDOWEVENT &&
           (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN);
}

bool IsBecomeEvent(const SDL_Event& event)
{
    return event.type == SDL_WINDOWEVENT &&
           (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN);
}

} // namespace

AuxAppDelegate::AuxAppDelegate(const ShellOptions& options) : m_Options(options) {}

AuxAppDelegate::~AuxAppDelegate()
{
    if (Core::__PTR_GLOBAL->pRootViewController == m_pRootViewController)
        Core::__PTR_GLOBAL->pRootViewController = nullptr;
    Utils::SafeRelease(m_pRootViewController);
    Utils::SafeRelease(m_pView);
}

bool AuxAppDelegate::didFinishLaunching(const Utils::ParamMap& launchOptions)
{
    m_nBadgeNumber = 0;
    int width = 0;
    int height = 0;
    ViewFrame(width, height);

    m_pRootViewController = RootViewController::Create();
    m_pRootViewController->SetViewFrame(Utils::Rect<float>(0.0f, 0.0f, float(width), float(height)));
    Rd::GRAPHICS_VIEW_DESC desc;
    desc.m_nWidth = width;
    desc.m_nHeight = height;
    desc.m_bHeadless = m_Options.bHeadless;
    m_pView = Rd::GraphicsView::viewWithFrame(desc);
    if (!m_pView) {
        // Nothing to draw into (the view logged why): the engine is not
        // started at all, and the shell ends the program with its own status.
        if (m_Options.bHeadless)
            Utils::LogError("Aux: no off-screen drawing view, so the game is not started.");
        else
            Utils::Log("Aux: no display, so the game is not started.");
        m_nStartResult = RESULT_FAIL;
        return true;
    }
    if (!m_Options.bHeadless && !m_Options.bFixedStep) {
        // Frames follow the display when the driver can wait for it.
        AppAnimator::SetFrameSource(SDL_GL_SetSwapInterval(1) == 0 ? AppAnimator::FRAME_SOURCE_VSYNC
                                                                   : AppAnimator::FRAME_SOURCE_TIMER);
    }

    m_nStartResult = StartApplication(m_pView);
    Core::__PTR_GLOBAL->pRootViewController = static_cast<ViewController*>(m_pRootViewController);
    AppNotifyHandler::NotifyDidFinishLaunching(Application::getInstance(), launchOptions);
    return true;
}

bool AuxAppDelegate::openURL(const Utils::String& url, const Utils::String& sourceApplication,
                             const Utils::String& annotation)
{
    return AppNotifyHandler::NotifyOpenURL(Application::getInstance(), url, sourceApplication, annotation);
}

bool AuxAppDelegate::handleOpenURL(const Utils::String& url)
{
    AppNotifyHandler::NotifyHandleOpenURL(Application::getInstance(), url);
    return true;
}

Utils::String AuxAppDelegate::TokenText(const Utils::String& description)
{
    Utils::String text;
    for (const char c : description) {
        if (c != '<' && c != '>' && c != ' ')
            text += c;
    }
    return text;
}

void AuxAppDelegate::didRegisterForRemoteNotifications(const Utils::String& tokenDescription)
{
    AppInfo::getInstance()->OnRegisterPushToken(TokenText(tokenDescription));
}

void AuxAppDelegate::didFailToRegisterForRemoteNotifications(const Utils::String& error)
{
    AppInfo::getInstance()->OnFailRegisterPush(error);
}

void AuxAppDelegate::didReceiveRemoteNotification(const std::map<Utils::String, Utils::ParamMap>& userInfo)
{
    i32 badge = 0;
    const std::map<Utils::String, Utils::ParamMap>::const_iterator aps = userInfo.find(Utils::String("aps"));
    if (aps != userInfo.end()) {
        const Utils::ParamMap::const_iterator value = aps->second.find(Utils::String("badge"));
        if (value == aps->second.end() || !Utils::StringUtil::ToInt32(value->second, badge, 10))
            badge = 0;
    }
    m_nBadgeNumber = badge;
}

void AuxAppDelegate::didReceiveLocalNotification(const Utils::ParamMap& userInfo)
{
    const Utils::ParamMap::const_iterator id = userInfo.find(Utils::String("ID"));
    OS::LocalNotification::getInstance()->onReceived(id != userInfo.end() ? id->second : Utils::String());
}

void AuxAppDelegate::applicationWillResignActive()
{
    OnApplicationResignActive();
}

void AuxAppDelegate::applicationDidBecomeActive()
{
    OnApplicationBecomeActive();
}

void AuxAppDelegate::applicationWillTerminate()
{
    if (m_bTerminated)
        return;
    m_bTerminated = true;
    OnApplicationTerminate();
    Core::iOSJoyStick::Shutdown();
}

bool AuxAppDelegate::HandleEvent(const SDL_Event& event)
{
    if (event.type == SDL_QUIT)
        return false;
    if (IsResignEvent(event))
        applicationWillResignActive();
    else if (IsBecomeEvent(event))
        applicationDidBecomeActive();

    // The engine's receivers exist while the engine runs.
    if (!Application::getInstance()->IsStarted() || GetStartResult() != RESULT_OK)
        return true;
    // A text field being edited has the keys; the game gets none of its presses.
    Core::TextFieldDelegate* const field = Core::TextFieldDelegate::sharedInstance();
    const bool bEditing = field->isEditing();
    field->HandleEvent(event);
    Core::iOSInput* const input = Core::iOSInput::getInstance();
    Core::Keyboard::HandleEvent(*input, event, !bEditing);
    if (Core::InputDelegate* const touches = input->GetView())
        touches->HandleEvent(event);
    Core::iOSJoyStick::HandleEvent(event);
    OutputDeviceWatch::getInstance()->HandleEvent(event);
    return true;
}

} // namespace Aux
