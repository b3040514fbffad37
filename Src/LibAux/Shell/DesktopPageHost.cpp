#include "LibAux/Shell/aux_DesktopPageHost.h"

#include "LibAux/Shell/aux_StoreProductPage.h"
#include "LibAux/Shell/aux_WebPageController.h"
#include "Tier0/Net/util_InternetUtil.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

const char* const NOT_OPENED = "the desktop's browser did not take the address";

} // namespace

DesktopPageHost* DesktopPageHost::getInstance()
{
    static DesktopPageHost s_Host;
    return &s_Host;
}

void DesktopPageHost::OpenPage(WebPageController* page)
{
    // The page's own callbacks may release it: held until the end.
    page->AddRef();
    const Utils::RefPtr<WebPageController> hold(page);
    WebView* const view = page->GetWebView();
    if (!view || !view->IsLoading())
        return;
    const Utils::String url = view->GetURL();
    if (!Utils::OpenURL(url)) {
        view->FailLoad(NOT_OPENED);
        return;
    }
    Utils::Log("Page [%s] opened in the desktop's browser.", url.c_str());
    view->FinishLoad();
    page->Close();
}

void DesktopPageHost::OpenProduct(StoreProductPage* page, const Utils::String& webAddress)
{
    page->AddRef();
    const Utils::RefPtr<StoreProductPage> hold(page);
    if (!page->IsLoading())
        return;
    if (webAddress.empty() || !Utils::OpenURL(webAddress)) {
        page->AnswerLoad(false, NOT_OPENED);
        return;
    }
    Utils::Log("Store page [%s] opened in the desktop's browser.", webAddress.c_str());
    page->AnswerLoad(true);
    // Only a page its load presented is the delegate's to take down.
    if (page->IsPresented())
        page->Finish();
}

} // namespace Aux
