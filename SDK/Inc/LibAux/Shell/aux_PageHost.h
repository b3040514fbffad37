#pragma once
// Where the pages of the in-application browsers and the store's product
// pages are shown. No browser engine or store exists on this platform: the
// desktop host (the program's) hands a page's address to the desktop's
// browser and the page then reports what a page the user has closed reports;
// the scripted host (tests) leaves every page loading for a script to answer
// (WebView::FinishLoad, StoreProductPage::AnswerLoad, ...). Main thread only.
#include "Tier0/Utils/util_String.h"

namespace Aux {

class StoreProductPage;
class WebPageController;

class PageHost
{
public:
    virtual ~PageHost() = default;

    // The page has been made and has started loading its address (its maker
    // has presented it already when it shows before its load ends). The page
    // may be gone when this returns.
    virtual void OpenPage(WebPageController* page) = 0;
    // The store page waits for its product, whose page on the store's web
    // host is at the address (empty: it has none). The page may be gone when
    // this returns.
    virtual void OpenProduct(StoreProductPage* page, const Utils::String& webAddress) = 0;
};

// The host pages are handed to: the desktop's unless another was set.
PageHost* GetPageHost();
// Null goes back to the desktop's host. Returns the previous one (never null).
PageHost* SetPageHost(PageHost* host);

} // namespace Aux
