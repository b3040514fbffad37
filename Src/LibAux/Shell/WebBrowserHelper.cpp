#include "LibAux/Shell/aux_WebBrowserHelper.h"

#include "LibAux/Shell/aux_PageHost.h"
#include "LibAux/Shell/aux_WebBrowser.h"
#include "Tier0/Net/util_InternetUtil.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

WebBrowserHelper* WebBrowserHelper::getInstance()
{
    static WebBrowserHelper s_Helper;
    return &s_Helper;
}

void WebBrowserHelper::Open(const Utils::String& url)
{
    // Addresses come from the server: no local files or scripts in the page.
    if (!Utils::IsOpenableURL(url)) {
        Utils::Log("WebBrowserHelper::Open refused [%s]: only http and https pages are shown.", url.c_str());
        return;
    }
    ViewController* const root = GetRootViewController();
    if (!root) {
        Utils::Log("WebBrowserHelper::Open [%s]: no root view controller to show the page on.", url.c_str());
        return;
    }
    WebBrowser* const browser = WebBrowser::Create(url);
    // From here the browser holds its own reference and gives it up when it closes.
    if (!root->PresentModal(browser, true)) {
        browser->Back();
        return;
    }
    GetPageHost()->OpenPage(browser);
}

} // namespace Aux
