// What the answer's settings open besides the prompt: the cross-promotion page
// (its look, shown once and released once across repeated loads and failures,
// the links tapped in it), the more-games targets, the store page and the
// review page per system version.
#include "AppInfoFixture.h"
#include "LibAux/AppInfo/aux_NewAppBrowser.h"
#include "LibAux/AppInfo/aux_StoreAddresses.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "TestSupport/LogCapture.h"

namespace {

using Pairs = std::vector<std::pair<const char*, const char*>>;

const char* const PAGE_URL = "https://new.example/page";

class CrossPromotion : public AppInfoTesting::AppInfoFixture
{
protected:
    // A page opened with the close button at (12, -30), held by the test too.
    Aux::NewAppBrowser* OpenHeld() { return Aux::NewAppBrowser::Open(PAGE_URL, Math::Vector2(12.0f, -30.0f)).detach(); }

    Aux::ViewController* Root() { return Shell().Root(); }
    TestSupport::LogCapture m_Log;
};

TEST_F(CrossPromotion, ThePageLoadsSeeThroughAndUnshownWithItsCloseButton)
{
    Aux::NewAppBrowser* const browser = OpenHeld();
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->IsShown());
    EXPECT_EQ(Root()->GetPresentedController(), nullptr);
    EXPECT_EQ(browser->GetViewBackground(), Math::ColourValue(0.0f, 0.0f, 0.0f, 0.6f));
    EXPECT_FALSE(browser->IsViewOpaque());
    Aux::WebView* const page = browser->GetWebView();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetURL(), PAGE_URL);
    EXPECT_TRUE(page->IsLoading());
    EXPECT_EQ(page->GetFrame(), Utils::Rect<float>(0.0f, 0.0f, 768.0f, 1024.0f));
    EXPECT_FALSE(page->IsScrollEnabled());
    EXPECT_TRUE(page->HasClearBackground());
    EXPECT_FALSE(page->IsOpaque());
    EXPECT_EQ(browser->GetCloseButtonFrame(), Utils::Rect<float>(12.0f, -30.0f, 48.0f, 48.0f));
    EXPECT_EQ(browser->GetCloseButtonImage(), "core.bundle/close.png");
    browser->Back();
    EXPECT_EQ(browser->GetRefCount(), 1u);
    browser->Release();
}

TEST_F(CrossPromotion, RepeatedLoadsShowThePageOnceAndALaterFailureLeavesItUp)
{
    Aux::NewAppBrowser* const browser = OpenHeld();
    ASSERT_NE(browser, nullptr);
    Aux::WebView* const page = browser->GetWebView();
    ASSERT_TRUE(page->FinishLoad());
    EXPECT_TRUE(browser->IsShown());
    EXPECT_EQ(Root()->GetPresentedController(), browser);
    EXPECT_EQ(Root()->GetModalPresentationStyle(), u32(Aux::ViewController::PRESENTATION_CURRENT_CONTEXT));
    EXPECT_EQ(browser->GetRefCount(), 3u); // its own, the root's, the test's

    // Frames and redirects: more loads finish, and one fails.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(page->Navigate(Utils::String::Format("https://new.example/frame%d", i),
                                   Aux::WebView::NAVIGATION_OTHER));
        ASSERT_TRUE(page->FinishLoad());
    }
    ASSERT_TRUE(page->Navigate("https://new.example/broken", Aux::WebView::NAVIGATION_OTHER));
    ASSERT_TRUE(page->FailLoad("timed out"));
    EXPECT_TRUE(m_Log.contains("a navigation of the shown page [https://new.example/broken] failed (timed out)"));
    EXPECT_EQ(Root()->GetPresentedController(), browser);
    EXPECT_EQ(browser->GetRefCount(), 3u);

    browser->Back();
    browser->Back();
    EXPECT_EQ(Root()->GetPresentedController(), nullptr);
    EXPECT_TRUE(Aux::WebView::GetLiveViews().empty());
    EXPECT_EQ(browser->GetRefCount(), 1u);
    browser->Release();
}

TEST_F(CrossPromotion, APageThatFailsBeforeShowingIsNeverShownAndReleasedOnce)
{
    Aux::NewAppBrowser* const browser = OpenHeld();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(browser->GetWebView()->FailLoad("no network"));
    EXPECT_FALSE(browser->IsShown());
    EXPECT_EQ(Root()->GetPresentedController(), nullptr);
    EXPECT_TRUE(m_Log.contains("NewAppBrowser: the page [https://new.example/page] did not load (no network)."));
    EXPECT_EQ(browser->GetWebView(), nullptr);
    EXPECT_TRUE(Aux::WebView::GetLiveViews().empty());
    EXPECT_EQ(browser->GetRefCount(), 1u);
    browser->Release();
}

TEST_F(CrossPromotion, APageWhoseRootIsBusyClosesInsteadOfShowing)
{
    Aux::ViewController* const other = Aux::ViewController::Create();
    ASSERT_TRUE(Root()->PresentModal(other, false));
    Aux::NewAppBrowser* const browser = OpenHeld();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(browser->GetWebView()->FinishLoad());
    EXPECT_FALSE(browser->IsShown());
    EXPECT_EQ(browser->GetRefCount(), 1u);
    browser->Release();
    other->Dismiss(false);
    other->Release();
}

TEST_F(CrossPromotion, TappedWebLinksLeaveForTheSystemMailLinksOpenNothingOthersLoadInside)
{
    Aux::NewAppBrowser* const browser = OpenHeld();
    ASSERT_NE(browser, nullptr);
    Aux::WebView* const page = browser->GetWebView();
    ASSERT_TRUE(page->FinishLoad());
    struct Case
    {
        const char* url;
        Aux::WebView::NavigationType type;
        bool loadsInside;
        const char* opened; // null: nothing
    };
    const Case cases[] = {
        {"https://other.example/game", Aux::WebView::NAVIGATION_LINK_CLICKED, false, "https://other.example/game"},
        {"HTTP://other.example/", Aux::WebView::NAVIGATION_LINK_CLICKED, false, "HTTP://other.example/"},
        {"mailto:team@example.org", Aux::WebView::NAVIGATION_LINK_CLICKED, false, nullptr},
        {"tel:12345", Aux::WebView::NAVIGATION_LINK_CLICKED, true, nullptr},
        {"https://other.example/redirect", Aux::WebView::NAVIGATION_OTHER, true, nullptr},
        {"https://other.example/form", Aux::WebView::NAVIGATION_FORM_SUBMITTED, true, nullptr},
        // An address the system refuses is loaded by the page itself.
        {"http://bad host/", Aux::WebView::NAVIGATION_LINK_CLICKED, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Shell().Opened().clear();
        EXPECT_EQ(page->Navigate(c.url, c.type), c.loadsInside);
        EXPECT_EQ(Shell().Opened().get(), c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
        page->StopLoading();
    }
    EXPECT_TRUE(m_Log.contains("NewAppBrowser: the mail link [mailto:team@example.org] is not opened."));
    browser->Back();
    browser->Release();
}

TEST_F(CrossPromotion, OnlyHttpPagesWithARootToShowThemOnAreOpened)
{
    EXPECT_FALSE(Aux::NewAppBrowser::Open("javascript:alert(1)", Math::Vector2()));
    EXPECT_FALSE(Aux::NewAppBrowser::Open("", Math::Vector2()));
    void* const root = Core::__PTR_GLOBAL->pRootViewController;
    Core::__PTR_GLOBAL->pRootViewController = nullptr;
    EXPECT_FALSE(Aux::NewAppBrowser::Open(PAGE_URL, Math::Vector2()));
    Core::__PTR_GLOBAL->pRootViewController = root;
    EXPECT_TRUE(Aux::WebView::GetLiveViews().empty());
}

// The more-games button and the review request on a service with the settings.
class MoreGames : public AppInfoTesting::AppInfoFixture
{
protected:
    MoreGames() : m_SavedAppInfo(Aux::InfoDictionary::getInstance()->GetAppInfo()) {}
    ~MoreGames() override
    {
        Shell().CloseEverything();
        Aux::InfoDictionary::getInstance()->SetAppInfo(m_SavedAppInfo);
    }

    // A fresh service with the settings.
    std::unique_ptr<Aux::AppInfo> Service(const Pairs& settings)
    {
        std::unique_ptr<Aux::AppInfo> service(new Aux::AppInfo());
        Aux::AppInfoReply reply;
        for (const auto& pair : settings)
            reply.settings[pair.first] = pair.second;
        service->MergeReply(reply);
        return service;
    }

    static void SetSystem(const char* version) { Utils::SystemInfo::getInstance()->SetSystemVersion(version); }
    const std::vector<std::string>& Opened() { return Shell().Opened().get(); }

    TestSupport::LogCapture m_Log;

private:
    Utils::ParamMap m_SavedAppInfo;
};

TEST_F(MoreGames, TheKindChoosesTheSystemBrowserTheInAppBrowserOrNothing)
{
    struct Case
    {
        const char* type; // null: no such setting
        const char* url;  // null: no such setting
        const char* opened;
        const char* inApp;
    };
    const Case cases[] = {
        {"0", "https://more.example/", "https://more.example/", nullptr},
        {"0", "file:///etc/passwd", nullptr, nullptr}, // refused by the opener
        {"1", "https://more.example/in", nullptr, "https://more.example/in"},
        {"1", "javascript:alert(1)", nullptr, nullptr},
        {"0", "", nullptr, nullptr},
        {"0", nullptr, nullptr, nullptr},
        {nullptr, "https://more.example/", nullptr, nullptr},
        {"3", "https://more.example/", nullptr, nullptr},
        {"-1", "https://more.example/", nullptr, nullptr},
        {"x", "https://more.example/", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.type ? c.type : "(none)") << " " << (c.url ? c.url : "(none)"));
        Shell().Opened().clear();
        Pairs settings;
        if (c.type)
            settings.push_back({"MoreGameType", c.type});
        if (c.url)
            settings.push_back({"MoreGameURL", c.url});
        Service(settings)->ShowMoreGames();
        EXPECT_EQ(Opened(), c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
        Aux::WebBrowser* const browser = dynamic_cast<Aux::WebBrowser*>(Shell().Root()->GetPresentedController());
        ASSERT_EQ(browser != nullptr, c.inApp != nullptr);
        if (browser) {
            EXPECT_EQ(browser->GetWebView()->GetURL(), c.inApp);
        }
        Shell().CloseEverything();
    }
}

TEST_F(MoreGames, BelowSystem6TheStoreIdentifierFillsTheProductAddress)
{
    SetSystem("5.1");
    Service({{"MoreGameType", "2"}, {"MoreGameURL", "123456"}})->ShowMoreGames();
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://itunes.apple.com/us/app/id123456?mt=8"});
    for (const char* bad : {"12/../x", "123?mt=1&x", "abc", "12 34"}) {
        Shell().Opened().clear();
        Service({{"MoreGameType", "2"}, {"MoreGameURL", bad}})->ShowMoreGames();
        EXPECT_TRUE(Opened().empty()) << bad;
        EXPECT_TRUE(m_Log.contains(std::string("AppInfo: [") + bad + "] is no store identifier")) << bad;
    }
}

TEST_F(MoreGames, OnSystem6TheStorePageShowsOnceLoadedAndIsReleasedOnceWhenFinished)
{
    SetSystem("6.0");
    Service({{"MoreGameType", "2"}, {"MoreGameURL", "123456"}})->ShowMoreGames();
    ASSERT_EQ(Aux::StoreProductPage::GetLivePages().size(), 1u);
    Aux::StoreProductPage* const page = Aux::StoreProductPage::GetLivePages()[0];
    page->AddRef();
    EXPECT_EQ(page->GetItemId(), "123456");
    EXPECT_TRUE(page->IsLoading());
    EXPECT_EQ(page->GetDelegate(), Aux::MyAuxDelegate::sharedInstance());
    EXPECT_EQ(Shell().Root()->GetPresentedController(), nullptr);
    EXPECT_TRUE(Opened().empty());

    ASSERT_TRUE(page->AnswerLoad(true));
    EXPECT_EQ(Shell().Root()->GetPresentedController(), page);
    ASSERT_TRUE(page->Finish());
    EXPECT_EQ(Shell().Root()->GetPresentedController(), nullptr);
    EXPECT_EQ(page->GetRefCount(), 1u);
    page->Release();
    EXPECT_TRUE(Aux::StoreProductPage::GetLivePages().empty());
}

TEST_F(MoreGames, AStorePageThatFailsToLoadIsNeverShownAndFreed)
{
    SetSystem("8.0");
    Service({{"MoreGameType", "2"}, {"MoreGameURL", "123456"}})->ShowMoreGames();
    ASSERT_EQ(Aux::StoreProductPage::GetLivePages().size(), 1u);
    ASSERT_TRUE(Aux::StoreProductPage::GetLivePages()[0]->AnswerLoad(false, "unknown product"));
    EXPECT_EQ(Shell().Root()->GetPresentedController(), nullptr);
    EXPECT_TRUE(Aux::StoreProductPage::GetLivePages().empty());
    EXPECT_TRUE(m_Log.contains("the store page [123456] is not shown (unknown product)"));
}

TEST_F(MoreGames, TheReviewAddressFollowsTheSystemVersion)
{
    Aux::InfoDictionary::getInstance()->SetAppInfo({{"AppleAppID", "123456"}});
    const std::string below7 =
        "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=123456";
    const std::string from7 = "https://itunes.apple.com/app/id123456";
    const std::string from8 = "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=123456"
                              "&onlyLatestVersion=true&pageNumber=0&sortOrdering=1&type=Purple+Software";
    struct Case
    {
        const char* system;
        const std::string& address;
    };
    const Case cases[] = {{"5.0", below7}, {"6.1", below7}, {"7.0", from7}, {"7.1", from7},
                          {"8.0", from8},  {"9.3", from8}};
    const std::unique_ptr<Aux::AppInfo> service = Service({{"PostReview", "1"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        SetSystem(c.system);
        Shell().Opened().clear();
        service->PostReview();
        EXPECT_EQ(Opened(), std::vector<std::string>{c.address});
    }
    SetSystem("8.0");
    Shell().Opened().clear();
    service->PostReview();
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_NE(Opened()[0].find("viewContentsUserReviews?id=123456&onlyLatestVersion=true"), std::string::npos);
    EXPECT_EQ(Opened()[0].compare(0, 8, "https://"), 0);
}

TEST_F(MoreGames, AReviewIsOfferedOnlyWhenEnabledAndTheApplicationHasAStoreIdentifier)
{
    struct Case
    {
        const char* postReview; // null: no such setting
        bool bDictionary;
        const char* appId;      // null: no such key
        bool can;
    };
    const Case cases[] = {
        {"1", true, "123456", true}, {"2", true, "123456", false}, {nullptr, true, "123456", false},
        {"0", true, "123456", false}, {"1", true, "", false},       {"1", true, nullptr, false},
        {"1", false, nullptr, false},
    };
    SetSystem("8.0");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.postReview ? c.postReview : "(none)") << " "
                                        << (c.appId ? c.appId : "(none)"));
        Utils::ParamMap dictionary;
        if (c.bDictionary)
            dictionary["AdmobUnitID"] = "unit";
        if (c.appId)
            dictionary["AppleAppID"] = c.appId;
        Aux::InfoDictionary::getInstance()->SetAppInfo(dictionary);
        Pairs settings;
        if (c.postReview)
            settings.push_back({"PostReview", c.postReview});
        const std::unique_ptr<Aux::AppInfo> service = Service(settings);
        EXPECT_EQ(service->CanPostReview(), c.can);
        Shell().Opened().clear();
        service->PostReview();
        EXPECT_EQ(Opened().size(), c.can ? 1u : 0u);
    }
}

TEST(StoreAddresses, StoreIdentifiersAreDigitsOnly)
{
    EXPECT_TRUE(Aux::IsStoreIdentifier("0"));
    EXPECT_TRUE(Aux::IsStoreIdentifier("1234567890"));
    for (const char* bad : {"", "12a", "-1", "+1", "1 2", "１２"})
        EXPECT_FALSE(Aux::IsStoreIdentifier(bad)) << bad;
}

} // namespace

namespace {

bool RefuseEveryAddress(const Utils::String&)
{
    return false;
}

// The pages as the program shows them: the desktop's page host hands each
// address to the desktop (the recording opener here) and the page closes at
// once, so the root view controller is free for the next page and nothing
// stays alive; a page whose address the desktop refuses fails and is released
// unshown.
class DesktopPages : public MoreGames
{
protected:
    DesktopPages() : m_pScriptedPages(Aux::SetPageHost(nullptr)) {}
    ~DesktopPages() override { Aux::SetPageHost(m_pScriptedPages); }

    // Nothing shown, loading or waiting is left.
    void ExpectNothingLeft()
    {
        EXPECT_EQ(Shell().Root()->GetPresentedController(), nullptr);
        EXPECT_EQ(Shell().Root()->GetRefCount(), 1u);
        EXPECT_TRUE(Aux::WebView::GetLiveViews().empty());
        EXPECT_TRUE(Aux::StoreProductPage::GetLivePages().empty());
    }

private:
    Aux::PageHost* m_pScriptedPages;
};

TEST_F(DesktopPages, EachKindOfMoreGamesHandsItsAddressToTheDesktopAndLeavesTheRootFree)
{
    SetSystem("8.0");
    struct Case
    {
        const char* type;
        const char* target;
        const char* opened;
    };
    const Case cases[] = {
        {"0", "https://more.example/", "https://more.example/"},
        {"1", "https://more.example/in", "https://more.example/in"},
        {"2", "123456", "https://itunes.apple.com/us/app/id123456?mt=8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::unique_ptr<Aux::AppInfo> service = Service({{"MoreGameType", c.type}, {"MoreGameURL", c.target}});
        // A second press finds the root free and shows its page again.
        for (int press = 1; press <= 2; ++press) {
            SCOPED_TRACE(press);
            Shell().Opened().clear();
            m_Log.clear();
            service->ShowMoreGames();
            EXPECT_EQ(Opened(), std::vector<std::string>{c.opened});
            ExpectNothingLeft();
            EXPECT_FALSE(m_Log.contains("not shown"));
            EXPECT_FALSE(m_Log.contains("not presented"));
        }
    }
}

TEST_F(DesktopPages, TheCrossPromotionPageShowsItsAddressOnTheDesktopOnceAndCloses)
{
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        Shell().Opened().clear();
        const Utils::RefPtr<Aux::NewAppBrowser> browser =
            Aux::NewAppBrowser::Open(PAGE_URL, Math::Vector2(12.0f, -30.0f));
        ASSERT_TRUE(browser);
        EXPECT_EQ(Opened(), std::vector<std::string>{PAGE_URL});
        EXPECT_TRUE(browser->IsShown());
        EXPECT_TRUE(browser->IsClosed());
        EXPECT_EQ(browser->GetWebView(), nullptr);
        EXPECT_EQ(browser->GetRefCount(), 1u) << "only the test's reference is left";
        ExpectNothingLeft();
    }
}

TEST_F(DesktopPages, PagesTheDesktopRefusesFailAndAreReleasedUnshown)
{
    SetSystem("8.0");
    const Utils::OpenURLHandler recorder = Utils::SetOpenURLHandler(&RefuseEveryAddress);

    const Utils::RefPtr<Aux::NewAppBrowser> promotion = Aux::NewAppBrowser::Open(PAGE_URL, Math::Vector2());
    ASSERT_TRUE(promotion);
    EXPECT_FALSE(promotion->IsShown());
    EXPECT_EQ(promotion->GetRefCount(), 1u);
    EXPECT_TRUE(m_Log.contains("NewAppBrowser: the page [https://new.example/page] did not load"));
    ExpectNothingLeft();

    for (const char* type : {"1", "2"}) {
        SCOPED_TRACE(type);
        m_Log.clear();
        Service({{"MoreGameType", type}, {"MoreGameURL", *type == '1' ? "https://more.example/in" : "123456"}})
            ->ShowMoreGames();
        EXPECT_TRUE(m_Log.contains(*type == '1' ? "WebBrowser: the page [https://more.example/in] did not load"
                                                : "the store page [123456] is not shown"));
        ExpectNothingLeft();
    }
    Utils::SetOpenURLHandler(recorder);

    // A store identifier that is not one gives no web page to open.
    m_Log.clear();
    Service({{"MoreGameType", "2"}, {"MoreGameURL", "12/../x"}})->ShowMoreGames();
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(m_Log.contains("AppInfo: [12/../x] is no store identifier"));
    EXPECT_TRUE(m_Log.contains("the store page [12/../x] is not shown"));
    ExpectNothingLeft();
}

} // namespace
