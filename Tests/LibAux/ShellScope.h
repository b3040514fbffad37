#pragma once
// What the tests of dialogs, browsers and store pages share while a ShellScope
// lives: dialogs and pages answered by a script, a root view controller in the
// global table, and addresses recorded instead of handed to the desktop. At its end
// whatever is still up is closed the way the user would close it (dialogs
// dismissed, pages failed or closed, store pages finished), so nothing a test
// opened outlives it, and the previous state comes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Runtime/core_Global.h"
#include "LibAux/AppInfo/aux_NewAppBrowser.h"
#include "LibAux/Shell/aux_DialogLayer.h"
#include "LibAux/Shell/aux_MyAuxDelegate.h"
#include "LibAux/Shell/aux_ScriptedDialogBackend.h"
#include "LibAux/Shell/aux_ScriptedPageHost.h"
#include "LibAux/Shell/aux_StoreProductPage.h"
#include "LibAux/Shell/aux_ViewController.h"
#include "LibAux/Shell/aux_WebBrowser.h"
#include "LibAux/Shell/aux_WebView.h"
#include "Tier0/Net/util_InternetUtil.h"

namespace ShellTesting {

// Every address handed to Utils::OpenURL while a recorder lives (those the
// opener accepts: http and https).
class OpenedURLs
{
public:
    OpenedURLs() : m_Previous(Utils::SetOpenURLHandler(&Record)) { Opened().clear(); }
    ~OpenedURLs()
    {
        Utils::SetOpenURLHandler(m_Previous);
        Opened().clear();
    }
    OpenedURLs(const OpenedURLs&) = delete;
    OpenedURLs& operator=(const OpenedURLs&) = delete;

    const std::vector<std::string>& get() const { return Opened(); }
    void clear() { Opened().clear(); }

private:
    static std::vector<std::string>& Opened()
    {
        static std::vector<std::string> s_Opened;
        return s_Opened;
    }
    static bool Record(const Utils::String& url)
    {
        Opened().push_back(url);
        return true;
    }

    Utils::OpenURLHandler m_Previous;
};

class ShellScope
{
public:
    ShellScope()
        : m_pPreviousBackend(Aux::DialogLayer::getInstance()->SetBackend(&m_Dialogs)),
          m_pPreviousPages(Aux::SetPageHost(&m_Pages)), m_pRoot(Aux::ViewController::Create()),
          m_pPreviousRoot(Core::__PTR_GLOBAL->pRootViewController)
    {
        Core::__PTR_GLOBAL->pRootViewController = m_pRoot;
    }

    ~ShellScope()
    {
        CloseEverything();
        EXPECT_EQ(Aux::DialogLayer::getInstance()->GetShownCount(), 0u);
        EXPECT_TRUE(Aux::WebView::GetLiveViews().empty()) << "a page outlived the test";
        EXPECT_TRUE(Aux::StoreProductPage::GetLivePages().empty()) << "a store page outlived the test";
        EXPECT_EQ(m_pRoot->GetPresentedController(), nullptr);
        EXPECT_EQ(m_pRoot->GetRefCount(), 1u);
        Core::__PTR_GLOBAL->pRootViewController = m_pPreviousRoot;
        m_pRoot->Release();
        Aux::DialogLayer::getInstance()->SetBackend(m_pPreviousBackend);
        Aux::SetPageHost(m_pPreviousPages);
        Aux::MyAuxDelegate::sharedInstance()->SetUpdateAddressSource(nullptr);
    }
    ShellScope(const ShellScope&) = delete;
    ShellScope& operator=(const ShellScope&) = delete;

    Aux::ScriptedDialogBackend& Dialogs() { return m_Dialogs; }
    Aux::ViewController* Root() const { return m_pRoot; }
    const OpenedURLs& Opened() const { return m_Opened; }
    OpenedURLs& Opened() { return m_Opened; }

    // The dialogs the layer still shows, oldest first.
    std::vector<Aux::Dialog> ShownDialogs() const
    {
        std::vector<Aux::Dialog> shown;
        for (const Aux::Dialog& dialog : m_Dialogs.GetShown())
            if (Aux::DialogLayer::getInstance()->IsShown(dialog.m_nId))
                shown.push_back(dialog);
        return shown;
    }
    // The page view made last; null when none lives.
    static Aux::WebView* LastPage()
    {
        const std::vector<Aux::WebView*>& views = Aux::WebView::GetLiveViews();
        return views.empty() ? nullptr : views.back();
    }

    void CloseEverything()
    {
        for (const Aux::Dialog& dialog : ShownDialogs())
            m_Dialogs.Dismiss(dialog.m_nId);
        // What the root shows, closed as the user would.
        while (Aux::ViewController* shown = m_pRoot->GetPresentedController()) {
            if (Aux::NewAppBrowser* promotion = dynamic_cast<Aux::NewAppBrowser*>(shown))
                promotion->Back();
            else if (Aux::WebBrowser* browser = dynamic_cast<Aux::WebBrowser*>(shown))
                browser->Back();
            else if (Aux::StoreProductPage* page = dynamic_cast<Aux::StoreProductPage*>(shown))
                page->Finish();
            else
                shown->Dismiss(false);
            if (m_pRoot->GetPresentedController() == shown)
                break; // it would not close
        }
        // Pages never shown fail their loads; store pages waiting get no product.
        std::vector<Aux::WebView*> loading;
        for (Aux::WebView* view : Aux::WebView::GetLiveViews())
            if (view->IsLoading())
                loading.push_back(view);
        for (Aux::WebView* view : loading)
            view->FailLoad("the test is over");
        const std::vector<Aux::StoreProductPage*> pages = Aux::StoreProductPage::GetLivePages();
        for (Aux::StoreProductPage* page : pages)
            page->AnswerLoad(false, "the test is over");
    }

private:
    Aux::ScriptedDialogBackend m_Dialogs;
    Aux::DialogBackend* m_pPreviousBackend;
    Aux::ScriptedPageHost m_Pages;
    Aux::PageHost* m_pPreviousPages;
    OpenedURLs m_Opened;
    Aux::ViewController* m_pRoot;
    void* m_pPreviousRoot;
};

} // namespace ShellTesting
