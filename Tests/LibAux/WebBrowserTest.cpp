// The in-application browser: its layout in portrait and landscape, the page
// shown once loaded, Done before and after the load, a page that fails, the
// addresses it refuses, and its rotation answers. Every browser is released
// exactly once: the tests hold a reference of their own and see the count
// drop by the browser's and the presenter's.
#include <gtest/gtest.h>

#include "LibAux/Platform/aux_InfoDictionary.h"
#include "LibAux/Shell/aux_WebBrowser.h"
#include "LibAux/Shell/aux_WebBrowserHelper.h"
#include "ShellScope.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/LogCapture.h"

namespace {

class WebBrowserTest : public testing::Test
{
protected:
    // The browser Open put on the root; null when none.
    Aux::WebBrowser* Shown() const { return dynamic_cast<Aux::WebBrowser*>(m_Shell.Root()->GetPresentedController()); }

    static void Open(const char* url) { Aux::WebBrowserHelper::getInstance()->Open(url); }

    ShellTesting::ShellScope m_Shell;
    TestSupport::LogCapture m_Log;
};

TEST_F(WebBrowserTest, ThePageShowsOnceLoadedUnderATopToolbarAndDoneReleasesTheBrowserOnce)
{
    Open("https://example.org/more");
    Aux::WebBrowser* const browser = Shown();
    ASSERT_NE(browser, nullptr);
    browser->AddRef(); // the test's own, to watch the others go

    // The default screen, 1024 x 768 points, seen in portrait.
    EXPECT_EQ(browser->GetViewBackground(), Math::ColourValue(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f, 1.0f));
    EXPECT_EQ(browser->GetToolbarFrame(), Utils::Rect<float>(0.0f, 0.0f, 768.0f, 44.0f));
    Aux::WebView* const page = browser->GetWebView();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetFrame(), Utils::Rect<float>(0.0f, 44.0f, 768.0f, 980.0f));
    EXPECT_EQ(page->GetURL(), "https://example.org/more");
    EXPECT_TRUE(page->IsLoading());
    EXPECT_TRUE(page->IsHidden());
    EXPECT_EQ(browser->GetIndicatorCentre(), Math::Vector2(384.0f, 512.0f));
    EXPECT_TRUE(browser->IsIndicatorSpinning());
    EXPECT_FALSE(browser->IsIndicatorHidden());

    ASSERT_TRUE(page->FinishLoad());
    EXPECT_FALSE(page->IsHidden());
    EXPECT_FALSE(browser->IsIndicatorSpinning());
    EXPECT_TRUE(browser->IsIndicatorHidden());
    // Links load inside the viewer, and each load shows the page again.
    EXPECT_TRUE(page->TapLink("https://example.org/other"));
    EXPECT_TRUE(page->FinishLoad());
    EXPECT_FALSE(page->IsHidden());

    browser->Back();
    EXPECT_TRUE(browser->IsClosed());
    EXPECT_EQ(browser->GetWebView(), nullptr);
    EXPECT_EQ(m_Shell.Root()->GetPresentedController(), nullptr);
    EXPECT_TRUE(Aux::WebView::GetLiveViews().empty());
    browser->Back(); // a second press changes nothing
    EXPECT_EQ(browser->GetRefCount(), 1u);
    browser->Release();
}

TEST_F(WebBrowserTest, InLandscapeTheToolbarSpansTheLongSide)
{
    TestSupport::ENGINE_ROOT_DESC desc;
    desc.m_nWidth = 16; // a surface wider than high: the status bar lies along the long side
    desc.m_nHeight = 8;
    TestSupport::EngineRoot engine(desc);
    ASSERT_TRUE(engine.IsReady());
    Open("https://example.org/more");
    Aux::WebBrowser* const browser = Shown();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->GetToolbarFrame(), Utils::Rect<float>(0.0f, 0.0f, 1024.0f, 44.0f));
    EXPECT_EQ(browser->GetWebView()->GetFrame(), Utils::Rect<float>(0.0f, 44.0f, 1024.0f, 724.0f));
    EXPECT_EQ(browser->GetIndicatorCentre(), Math::Vector2(512.0f, 384.0f));
    browser->Back();
}

TEST_F(WebBrowserTest, DoneBeforeTheLoadStopsItAndCloses)
{
    Open("http://example.org/slow");
    Aux::WebBrowser* const browser = Shown();
    ASSERT_NE(browser, nullptr);
    browser->AddRef();
    Aux::WebView* const page = browser->GetWebView();
    page->AddRef();
    browser->Back();
    EXPECT_FALSE(page->IsLoading());
    EXPECT_EQ(page->GetDelegate(), nullptr);
    EXPECT_FALSE(page->FinishLoad()); // nothing loads any more
    EXPECT_EQ(page->GetRefCount(), 1u);
    page->Release();
    EXPECT_EQ(browser->GetRefCount(), 1u);
    browser->Release();
}

TEST_F(WebBrowserTest, APageThatFailsStopsTheSpinnerAndClosesTheBrowserWithALoggedLine)
{
    Open("https://example.org/offline");
    Aux::WebBrowser* const browser = Shown();
    ASSERT_NE(browser, nullptr);
    browser->AddRef();
    ASSERT_TRUE(browser->GetWebView()->FailLoad("no network"));
    EXPECT_TRUE(m_Log.contains("WebBrowser: the page [https://example.org/offline] did not load (no network)"));
    EXPECT_FALSE(browser->IsIndicatorSpinning());
    EXPECT_TRUE(browser->IsClosed());
    EXPECT_EQ(m_Shell.Root()->GetPresentedController(), nullptr);
    EXPECT_EQ(browser->GetRefCount(), 1u);
    browser->Release();
}

TEST_F(WebBrowserTest, OnlyHttpPagesOpenAndOnlyWithARootToShowThemOn)
{
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "itms-apps://store/app", "http://"}) {
        SCOPED_TRACE(url);
        Open(url);
        EXPECT_EQ(m_Shell.Root()->GetPresentedController(), nullptr);
        EXPECT_TRUE(Aux::WebView::GetLiveViews().empty());
        EXPECT_TRUE(m_Log.contains("only http and https pages are shown"));
        m_Log.clear();
    }
    void* const root = Core::__PTR_GLOBAL->pRootViewController;
    Core::__PTR_GLOBAL->pRootViewController = nullptr;
    Open("https://example.org/more");
    Core::__PTR_GLOBAL->pRootViewController = root;
    EXPECT_TRUE(Aux::WebView::GetLiveViews().empty());
    EXPECT_TRUE(m_Log.contains("no root view controller"));
}

TEST_F(WebBrowserTest, ABrowserThatCannotBeShownClosesItself)
{
    Open("https://example.org/first");
    Aux::WebBrowser* const first = Shown();
    ASSERT_NE(first, nullptr);
    Open("https://example.org/second"); // the root already shows the first
    EXPECT_EQ(Shown(), first);
    ASSERT_EQ(Aux::WebView::GetLiveViews().size(), 1u);
    EXPECT_EQ(Aux::WebView::GetLiveViews()[0]->GetURL(), "https://example.org/first");
    first->Back();
}

TEST_F(WebBrowserTest, ItTurnsOnlyToOrientationsTheInformationDictionaryLists)
{
    Aux::InfoDictionary* const dictionary = Aux::InfoDictionary::getInstance();
    const std::vector<Utils::String> saved = dictionary->GetSupportedOrientations();
    dictionary->SetSupportedOrientations({"UIInterfaceOrientationLandscapeRight", "UIInterfaceOrientationPortrait"});
    Open("https://example.org/more");
    Aux::WebBrowser* const browser = Shown();
    ASSERT_NE(browser, nullptr);
    const bool expected[] = {false, true, false, true, false, false, false};
    for (u32 orientation = 0; orientation <= 6; ++orientation)
        EXPECT_EQ(browser->ShouldAutorotateToInterfaceOrientation(orientation), expected[orientation]) << orientation;
    dictionary->SetSupportedOrientations({});
    EXPECT_FALSE(browser->ShouldAutorotateToInterfaceOrientation(1));
    dictionary->SetSupportedOrientations(saved);
    browser->Back();
}

} // namespace
