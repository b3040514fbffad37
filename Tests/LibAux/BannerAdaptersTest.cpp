// The banner network adapters over the scripted networks: configuration, the
// views they make, arrivals and failures, sizes, and a whole run in which
// every load fails.
#include "AdsFixture.h"
#include "LibAux/Ads/aux_AdBanner_Admob.h"
#include "LibAux/Ads/aux_AdBanner_AppleAd.h"
#include "LibAux/Ads/aux_BannerView.h"
#include "TestSupport/LogCapture.h"

using Aux::AdBanner_Admob;
using Aux::AdBanner_AppleAd;
using Aux::BannerNetworks;
using Aux::BannerView;

namespace {

class BannerAdapters : public AdsTesting::AdsFixture
{
protected:
    void SetUp() override
    {
        AdsTesting::DeviceScope::Set(1.0f, Utils::SystemInfo::IDIOM_PHONE);
        SetKeys({{"AdmobUnitID", "unit-1234"}});
    }
    // Both adapters registered, active as the areas say, banners on.
    void Activate(const char* areas, AdsTesting::Pairs more = {})
    {
        more.push_back({"AdBannerAreaInfo", areas});
        more.push_back({"AdBannerEnabled", "1"});
        UseSettings(more);
        Loader()->Register(&m_Admob);
        Loader()->Register(&m_Apple);
        Loader()->BuildActiveList();
    }
    u32 Requests() const { return Networks()->GetRequestCount("admob") + Networks()->GetRequestCount("iad"); }

    AdBanner_Admob m_Admob;
    AdBanner_AppleAd m_Apple;
    TestSupport::LogCapture m_Log;
};

TEST_F(BannerAdapters, TheBannerNetworkNeedsItsUnitId)
{
    SetKeys({});
    EXPECT_FALSE(m_Admob.Init());
    SetKeys({{"AdmobUnitID", ""}});
    EXPECT_FALSE(m_Admob.Init());
    Loader()->Register(&m_Admob);
    EXPECT_EQ(Loader()->FindRegistered("admob"), nullptr);

    SetKeys({{"AdmobUnitID", "unit-1234"}});
    EXPECT_TRUE(m_Admob.Init());
    EXPECT_EQ(m_Admob.GetUnitId(), "unit-1234");
    EXPECT_TRUE(m_Log.has("AdMob: Init with UnitID [unit-1234]"));
    EXPECT_TRUE(m_Apple.Init()); // needs nothing
}

TEST_F(BannerAdapters, ABannerNetworkLoadMakesAHiddenViewOnTheRootViewWithItsRequest)
{
    void* const savedController = Core::__PTR_GLOBAL->pRootViewController;
    int controller = 0;
    Core::__PTR_GLOBAL->pRootViewController = &controller;
    struct Case
    {
        const char* keywords; // null: no setting
        bool bList;
        std::vector<std::string> words;
    };
    const Case cases[] = {{"game,action", true, {"game", "action"}}, {"", false, {}}, {nullptr, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keywords ? c.keywords : "none");
        Loader()->DestroyAll();
        AdsTesting::Pairs more;
        if (c.keywords)
            more.push_back({"AdBannerKeywords", c.keywords});
        Activate("admob", more);
        Loader()->RotateBanner();
        const BannerView* const view = m_Admob.GetView();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->IsHidden());
        EXPECT_TRUE(view->IsInRootView());
        EXPECT_EQ(view->GetPresenter(), &controller);
        EXPECT_EQ(view->GetAdUnitId(), "unit-1234");
        EXPECT_EQ(view->GetDelegate(), Aux::AdmobDelegate::sharedInstance());
        EXPECT_EQ(view->GetFrameSize(), Math::Vector2(320.0f, 50.0f));
        EXPECT_EQ(m_Admob.GetPointSize(), Math::Vector2(320.0f, 50.0f));
        EXPECT_EQ(view->GetRequest().hasKeywords, c.bList);
        EXPECT_EQ(std::vector<std::string>(view->GetRequest().keywords.begin(), view->GetRequest().keywords.end()),
                  c.words);
        EXPECT_EQ(Networks()->GetWaiting("admob"), view);
    }
    Core::__PTR_GLOBAL->pRootViewController = savedController;
}

TEST_F(BannerAdapters, AnArrivedAdIsPlacedAndShownAsTheGameWishes)
{
    AdsTesting::ScreenScope screen(1024, 768);
    ASSERT_TRUE(screen.IsReady());
    Activate("admob,iad");
    Loader()->SetVisible(true);
    Loader()->RotateBanner();
    BannerView* const view = m_Admob.GetView();
    ASSERT_NE(view, nullptr);
    Loader()->m_nRotationCounter = 5;
    m_Admob.SetVisible(true); // not arrived: nothing
    EXPECT_TRUE(view->IsHidden());

    ASSERT_TRUE(Networks()->Fill(view));
    EXPECT_TRUE(m_Admob.IsLoaded());
    EXPECT_FALSE(view->IsHidden());
    EXPECT_EQ(Loader()->m_nRotationCounter, 0);
    // The default placement, top left: screen origin (0, 0).
    EXPECT_EQ(view->GetFrameOrigin(), Math::Vector2(0.0f, 0.0f));
    EXPECT_EQ(view->GetFrameSize(), Math::Vector2(320.0f, 50.0f));
    EXPECT_EQ(view->GetCenter(), Math::Vector2(160.0f, 25.0f));
    Loader()->SetVisible(false);
    EXPECT_TRUE(view->IsHidden());
}

TEST_F(BannerAdapters, DestroyingLetsTheViewAndTheDelegateGo)
{
    Activate("admob,iad");
    Loader()->RotateBanner();
    EXPECT_TRUE(Aux::AdmobDelegate::hasInstance());
    m_Admob.Destroy();
    EXPECT_EQ(m_Admob.GetView(), nullptr);
    EXPECT_FALSE(Aux::AdmobDelegate::hasInstance());
    EXPECT_EQ(Networks()->GetWaiting("admob"), nullptr); // the request went with the view

    // Without a view: the delegate still goes, loaded stays false.
    Aux::AdmobDelegate::sharedInstance();
    m_Admob.Destroy();
    EXPECT_FALSE(Aux::AdmobDelegate::hasInstance());
    EXPECT_FALSE(m_Admob.IsLoaded());
    Aux::iAdDelegate::sharedInstance();
    m_Apple.Destroy();
    EXPECT_FALSE(Aux::iAdDelegate::hasInstance());
    EXPECT_FALSE(m_Apple.IsLoaded());
}

TEST_F(BannerAdapters, TheSystemBannerAsksForItsAdsItself)
{
    AdsTesting::ScreenScope screen(1024, 768);
    Activate("iad");
    Loader()->RotateBanner();
    EXPECT_TRUE(m_Log.has("AdBannerLoader_iAD::load"));
    BannerView* const view = m_Apple.GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsHidden());
    EXPECT_TRUE(view->IsInRootView());
    EXPECT_EQ(view->GetRequiredContentSizes(), u32(BannerView::CONTENT_PORTRAIT | BannerView::CONTENT_LANDSCAPE));
    EXPECT_EQ(view->GetContentSize(), BannerView::CONTENT_LANDSCAPE); // the screen is wider than high
    EXPECT_EQ(Networks()->GetWaiting("iad"), view);

    // Placed by its centre: the frame is the framework's.
    Networks()->SetOutcome("iad", BannerNetworks::OUTCOME_FILL);
    EXPECT_EQ(Networks()->AnswerWaiting(), 1u);
    EXPECT_TRUE(m_Apple.IsLoaded());
    EXPECT_TRUE(m_Log.has("iAd::bannerViewDidLoadAd."));
    EXPECT_EQ(view->GetCenter(), Math::Vector2(512.0f, 16.0f));
    EXPECT_EQ(view->GetFrameSize(), Math::Vector2(0.0f, 0.0f));
}

TEST_F(BannerAdapters, TheSystemBannerIsAsWideAsTheScreenAndAsHighAsTheDeviceSays)
{
    struct Case
    {
        int width, height; // the surface in points
        Utils::SystemInfo::InterfaceIdiom idiom;
        float scale;
        Math::Vector2 pixels;
        BannerView::ContentSize content;
    };
    const Case cases[] = {
        {480, 320, Utils::SystemInfo::IDIOM_PHONE, 1.0f, {480, 32}, BannerView::CONTENT_LANDSCAPE},
        {320, 480, Utils::SystemInfo::IDIOM_PHONE, 1.0f, {320, 50}, BannerView::CONTENT_PORTRAIT},
        {320, 480, Utils::SystemInfo::IDIOM_PHONE, 2.0f, {640, 100}, BannerView::CONTENT_PORTRAIT},
        {1024, 768, Utils::SystemInfo::IDIOM_PAD, 1.0f, {1024, 66}, BannerView::CONTENT_LANDSCAPE},
        {768, 1024, Utils::SystemInfo::IDIOM_PAD, 1.0f, {768, 66}, BannerView::CONTENT_PORTRAIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        AdsTesting::ScreenScope screen(c.width, c.height);
        ASSERT_TRUE(screen.IsReady());
        AdsTesting::DeviceScope::Set(c.scale, c.idiom);
        EXPECT_EQ(m_Apple.GetSize(), c.pixels);
        Loader()->DestroyAll();
        Activate("iad");
        Loader()->RotateBanner();
        ASSERT_NE(m_Apple.GetView(), nullptr);
        EXPECT_EQ(m_Apple.GetView()->GetContentSize(), c.content);
        Loader()->DestroyAll();
    }
}

TEST_F(BannerAdapters, TheSystemBannerTurnsWithTheListedOrientations)
{
    Dictionary()->SetSupportedOrientations({"UIInterfaceOrientationLandscapeRight", "UIInterfaceOrientationPortrait"});
    Aux::iAdDelegate* const delegate = Aux::iAdDelegate::sharedInstance();
    EXPECT_TRUE(delegate->ShouldAutorotateToInterfaceOrientation(1));
    EXPECT_FALSE(delegate->ShouldAutorotateToInterfaceOrientation(2));
    EXPECT_TRUE(delegate->ShouldAutorotateToInterfaceOrientation(3));
    EXPECT_FALSE(delegate->ShouldAutorotateToInterfaceOrientation(4));
    EXPECT_FALSE(delegate->ShouldAutorotateToInterfaceOrientation(0));
    EXPECT_FALSE(delegate->ShouldAutorotateToInterfaceOrientation(5));
    EXPECT_TRUE(delegate->ActionShouldBegin(nullptr, true));
    delegate->ActionDidFinish(nullptr);
    EXPECT_TRUE(m_Log.has("iAD::bannerViewActionDidFinish."));
}

TEST_F(BannerAdapters, ARunInWhichEveryLoadFailsStopsAfterSixteenAndAnArrivalRestartsIt)
{
    Activate("admob,iad");
    Networks()->SetOutcome("admob", BannerNetworks::OUTCOME_FAIL);
    Networks()->SetOutcome("iad", BannerNetworks::OUTCOME_FAIL);
    Loader()->RotateBanner();
    AnswerAll();
    EXPECT_EQ(Requests(), 16u);
    EXPECT_EQ(Loader()->m_nRotationCounter, 16);
    EXPECT_EQ(Networks()->GetRequestCount("admob"), 8u);
    EXPECT_TRUE(m_Log.contains("iAD::didFailToReceiveAdWithError No fill"));
    // The last failed view stays until the next rotation destroys it.
    BannerView* const last = m_Apple.GetView();
    ASSERT_NE(last, nullptr);
    Loader()->RotateBanner();
    EXPECT_EQ(Requests(), 16u);

    // The view refreshes on its own and an ad arrives: the count starts again.
    ASSERT_TRUE(Networks()->Fill(last));
    EXPECT_EQ(Loader()->m_nRotationCounter, 0);
    EXPECT_TRUE(m_Apple.IsLoaded());
    // A later failure rotates on to the first network.
    ASSERT_TRUE(Networks()->Fail(last, "gone"));
    EXPECT_EQ(Loader()->m_nRotationCounter, 1);
    EXPECT_EQ(Loader()->GetCurrentIndex(), 0);
    EXPECT_EQ(Requests(), 17u);
    EXPECT_EQ(m_Apple.GetView(), nullptr);
}

TEST_F(BannerAdapters, NetworksThatRefuseEveryTurnByScopeEndTheRotation)
{
    Activate("admob,iad", {{"AdMobHitScope", "1,101,200"}, {"AppleAdHitScope", "1,101,200"}});
    Loader()->RotateBanner();
    EXPECT_EQ(Requests(), 0u);
    EXPECT_EQ(Loader()->m_nRotationCounter, 0);
    EXPECT_TRUE(m_Log.has("AdBannerLoader::RotateBanner stops: every active network passed its turn on."));
}

} // namespace
