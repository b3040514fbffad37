#include "LibAux/AppInfo/aux_NewAppBrowser.h"

#include "LibAux/Platform/aux_DeviceInfo.h"
#include "LibAux/Shell/aux_PageHost.h"
#include "Tier0/Net/util_InternetUtil.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

// The game stays visible under the page.
const Math::ColourValue SEE_THROUGH_BLACK(0.0f, 0.0f, 0.0f, 0.6f);

// The address's scheme in lower case; empty without one.
Utils::String Scheme(const Utils::String& url)
{
    const size_t colon = url.find(':');
    return colon == Utils::String::npos ? Utils::String() : Utils::String(url.substr(0, colon)).ToLower();
}

} // namespace

const float NewAppBrowser::CLOSE_BUTTON_SIZE = 48.0f;
const char* const NewAppBrowser::CLOSE_IMAGE = "core.bundle/close.png";
const char* const NewAppBrowser::CLOSE_IMAGE_SCALED = "core.bundle/close@2x.png";

Utils::RefPtr<NewAppBrowser> NewAppBrowser::Open(const Utils::String& url, const Math::Vector2& closeButtonOrigin)
{
    // The address comes from the server: no local files or scripts.
    if (!Utils::IsOpenableURL(url)) {
        Utils::Log("NewAppBrowser refused [%s]: only http and https pages are shown.", url.c_str());
        return Utils::RefPtr<NewAppBrowser>();
    }
    if (!GetRootViewController()) {
        Utils::Log("NewAppBrowser [%s]: no root view controller to show the page on.", url.c_str());
        return Utils::RefPtr<NewAppBrowser>();
    }
    NewAppBrowser* const browser = new NewAppBrowser(url, closeButtonOrigin);
    // The caller's reference beside the browser's own, which the host may end.
    browser->AddRef();
    Utils::RefPtr<NewAppBrowser> held(browser);
    GetPageHost()->OpenPage(browser);
    return held;
}

NewAppBrowser::NewAppBrowser(const Utils::String& url, const Math::Vector2& closeButtonOrigin)
{
    SetViewBackground(SEE_THROUGH_BLACK);
    SetViewOpaque(false);
    const Math::Vector2 size = OrientedViewSize();
    WebView* const view = LoadPage(Utils::Rect<float>(0.0f, 0.0f, size.x, size.y), url);
    view->SetScrollEnabled(false);
    view->SetClearBackground(true);
    view->SetOpaque(false);

    m_CloseButtonFrame = Utils::Rect<float>(closeButtonOrigin.x, closeButtonOrigin.y, CLOSE_BUTTON_SIZE,
                                            CLOSE_BUTTON_SIZE);
    m_CloseButtonImage = ScreenScale() > 1.0f ? CLOSE_IMAGE_SCALED : CLOSE_IMAGE;
}

bool NewAppBrowser::ShouldStartLoad(WebView*, const Utils::String& url, u32 navigationType)
{
    if (navigationType != WebView::NAVIGATION_LINK_CLICKED)
        return true;
    const Utils::String scheme = Scheme(url);
    if (scheme == "mailto") {
        Utils::Log("NewAppBrowser: the mail link [%s] is not opened.", url.c_str());
        return false;
    }
    if (scheme != "http" && scheme != "https")
        return true;
    // The system's browser takes it; the page loads it only when that fails.
    return !Utils::OpenURL(url);
}

void NewAppBrowser::OnFinishLoad(WebView*)
{
    // Frames and redirects finish more loads: the page is shown once.
    if (m_bShown)
        return;
    ViewController* const root = GetRootViewController();
    if (root) {
        root->SetModalPresentationStyle(PRESENTATION_CURRENT_CONTEXT);
        m_bShown = root->PresentModal(this, true);
    }
    if (!m_bShown) {
        Utils::Log("NewAppBrowser: the page [%s] cannot be shown.", GetWebView()->GetURL().c_str());
        Close();
    }
}

void NewAppBrowser::OnFailLoad(WebView* view, const Utils::String& error)
{
    if (m_bShown) {
        Utils::Log("NewAppBrowser: a navigation of the shown page [%s] failed (%s).", view->GetURL().c_str(),
                   error.c_str());
        return;
    }
    Utils::Log("NewAppBrowser: the page [%s] did not load (%s).", view->GetURL().c_str(), error.c_str());
    Close();
}

} // namespace Aux
