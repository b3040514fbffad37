// The offer-wall and rewarded-video adapter over the scripted service: its
// start, the two features through the loader, the results posted to the
// game's ad delegate and the reward of a completed video.
#include "AdsFixture.h"
#include "LibAux/Ads/aux_AdBanner_Tapjoy.h"
#include "TestSupport/LogCapture.h"

using Aux::AdBanner_Tapjoy;
using Aux::OfferWallService;
using AdsTesting::RecordingAdDelegate;

namespace {

const char* const KEY = "tj-secret-key-9876";

class OfferWall : public AdsTesting::AdsFixture
{
protected:
    void SetUp() override
    {
        AdsTesting::DeviceScope::Set(1.0f, Utils::SystemInfo::IDIOM_PHONE, "7.0");
        SetKeys({{"TapjoySdkKey", KEY}});
        Loader()->m_pDelegate = &m_Game;
    }
    static OfferWallService* Service() { return OfferWallService::getInstance(); }

    // Registered and active, connected, the first balance known.
    void Start(const char* areas = "tapjoy", i32 balance = 100)
    {
        UseSettings({{"AdBannerAreaInfo", areas}, {"AdBannerEnabled", "1"}});
        Service()->SetBalance(balance);
        Loader()->Register(&m_Tapjoy);
        Loader()->BuildActiveList();
        Answer();
    }
    static void Answer()
    {
        for (int round = 0; round < 10 && Service()->AnswerWaiting() > 0; ++round) {
        }
    }
    // The game asks for a video, it plays, and ends with the balance.
    void WatchVideo(i32 balanceAfter)
    {
        ASSERT_EQ(Loader()->Query("tapjoy", "DirectVideo"), 1);
        ASSERT_EQ(Loader()->SendCommand("tapjoy", "DirectVideo"), 0);
        Service()->SetPlacementOutcome("video_unit", OfferWallService::PLACEMENT_CONTENT);
        Answer();
        Service()->SetBalance(balanceAfter);
        ASSERT_TRUE(Service()->CompleteVideo());
        Answer();
    }
    std::string Last(const char* key) const
    {
        if (m_Game.results.empty())
            return "<no result>";
        const Utils::ParamMap& params = m_Game.results.back().params;
        const auto it = params.find(key);
        return it == params.end() ? "<absent>" : std::string(it->second);
    }

    AdBanner_Tapjoy m_Tapjoy;
    RecordingAdDelegate m_Game;
    TestSupport::LogCapture m_Log;
};

TEST_F(OfferWall, StartingNeedsAKeyAndSystemSevenAndLogsTheKeyMasked)
{
    SetKeys({});
    EXPECT_FALSE(m_Tapjoy.Init());
    SetKeys({{"TapjoySdkKey", KEY}});
    Utils::SystemInfo::getInstance()->SetSystemVersion("6.1");
    EXPECT_FALSE(m_Tapjoy.Init());
    EXPECT_FALSE(Service()->IsConnectRequested());
    EXPECT_FALSE(m_Tapjoy.IsReady());

    Utils::SystemInfo::getInstance()->SetSystemVersion("7.0");
    EXPECT_TRUE(m_Tapjoy.Init());
    EXPECT_TRUE(m_Tapjoy.IsReady());
    EXPECT_TRUE(Service()->IsConnectRequested());
    EXPECT_EQ(Service()->GetSdkKey(), KEY);
    EXPECT_FALSE(Service()->IsLoggingEnabled());
    EXPECT_TRUE(m_Log.has("Tapjoy: init width sdkKey[****9876]."));
    for (const std::string& line : m_Log.lines())
        EXPECT_EQ(line.find(KEY), std::string::npos) << line;
}

TEST_F(OfferWall, TheConnectionAsksForTheFirstBalance)
{
    Start("tapjoy", 250);
    EXPECT_TRUE(m_Log.has("Tapjoy connect Succeeded"));
    EXPECT_TRUE(m_Tapjoy.IsBalanceKnown());
    EXPECT_EQ(m_Tapjoy.GetLastBalance(), 250);

    AdBanner_Tapjoy other;
    Service()->Reset();
    Service()->SetConnectResult(false);
    ASSERT_TRUE(other.Init());
    Answer();
    EXPECT_TRUE(m_Log.has("Tapjoy connect Failed"));
    EXPECT_FALSE(other.IsBalanceKnown());
    EXPECT_TRUE(other.IsReady()); // commands still ask; their requests fail or find nothing
}

TEST_F(OfferWall, AFeatureOfARegisteredButInactiveAdapterCannotBeReached)
{
    Start("admob");
    EXPECT_EQ(Loader()->FindRegistered("tapjoy"), &m_Tapjoy);
    EXPECT_EQ(Loader()->Query("tapjoy", "DirectVideo"), 0);
    EXPECT_EQ(Loader()->SendCommand("tapjoy", "DirectVideo"), Aux::AdBannerLoader::RESULT_NO_BANNER);
    EXPECT_EQ(Service()->GetPlacementRequestCount("video_unit"), 0u);
}

TEST_F(OfferWall, QueriesAnswerTheTwoFeaturesOnceReady)
{
    EXPECT_EQ(m_Tapjoy.Query("DirectVideo"), 0); // not ready
    m_Tapjoy.Command("OffersWall");
    EXPECT_EQ(m_Tapjoy.GetFeature(), "");
    EXPECT_EQ(Service()->GetPlacementRequestCount("offerwall_unit"), 0u);

    Start();
    EXPECT_EQ(Loader()->Query("tapjoy", "DirectVideo"), 1);
    EXPECT_EQ(Loader()->Query("tapjoy", "OffersWall"), 1);
    EXPECT_EQ(Loader()->Query("tapjoy", "Banner"), 0);
    EXPECT_EQ(Loader()->SendCommand("tapjoy", "Banner"), 0); // reached, ignored
    EXPECT_EQ(m_Tapjoy.GetFeature(), "");
}

TEST_F(OfferWall, TheOfferWallIsRequestedWithTheRootViewController)
{
    void* const saved = Core::__PTR_GLOBAL->pRootViewController;
    int controller = 0;
    Core::__PTR_GLOBAL->pRootViewController = &controller;
    Start();
    EXPECT_EQ(Loader()->SendCommand("tapjoy", "OffersWall"), 0);
    EXPECT_EQ(m_Tapjoy.GetFeature(), "OffersWall");
    EXPECT_EQ(Service()->GetPlacementRequestCount("offerwall_unit"), 1u);
    EXPECT_EQ(Service()->GetPresenter("offerwall_unit"), &controller);
    // Content available: the wall is the service's to present; no result yet.
    Service()->SetPlacementOutcome("offerwall_unit", OfferWallService::PLACEMENT_CONTENT);
    Answer();
    EXPECT_TRUE(Service()->GetShownPlacements().empty());
    EXPECT_TRUE(m_Game.results.empty());
    Core::__PTR_GLOBAL->pRootViewController = saved;
}

TEST_F(OfferWall, RequestsWithoutContentPostTheNoContentResult)
{
    Start();
    struct Case
    {
        const char* command;
        const char* placement;
        OfferWallService::PlacementOutcome outcome;
        const char* feature;
        const char* error;
    };
    const Case cases[] = {
        {"DirectVideo", "video_unit", OfferWallService::PLACEMENT_NO_CONTENT, "DirectVideo", "No Ad"},
        {"DirectVideo", "video_unit", OfferWallService::PLACEMENT_FAIL, "DirectVideo", "No Ad"},
        {"OffersWall", "offerwall_unit", OfferWallService::PLACEMENT_NO_CONTENT, "OffersWall", "<absent>"},
        {"OffersWall", "offerwall_unit", OfferWallService::PLACEMENT_FAIL, "OffersWall", "<absent>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        m_Game.results.clear();
        Service()->SetPlacementOutcome(c.placement, c.outcome);
        ASSERT_EQ(Loader()->SendCommand("tapjoy", c.command), 0);
        Answer();
        ASSERT_EQ(m_Game.results.size(), 1u);
        EXPECT_EQ(m_Game.results[0].network, "tapjoy");
        EXPECT_EQ(m_Game.results[0].params.size(), std::string(c.error) == "<absent>" ? 2u : 3u);
        EXPECT_EQ(Last("Feature"), c.feature);
        EXPECT_EQ(Last("Result"), "0");
        EXPECT_EQ(Last("Error"), c.error);
    }
    EXPECT_TRUE(m_Log.has("Tapjoy request failed with error: The placement request failed."));
}

TEST_F(OfferWall, ACompletedVideoEarnsTheGrowthOfTheBalance)
{
    Start("tapjoy", 100);
    WatchVideo(150);
    ASSERT_EQ(m_Game.results.size(), 1u);
    EXPECT_EQ(m_Game.results[0].params.size(), 4u);
    EXPECT_EQ(Last("Feature"), "DirectVideo");
    EXPECT_EQ(Last("Result"), "1");
    EXPECT_EQ(Last("Method"), "Earned");
    EXPECT_EQ(Last("Points"), "50");
    EXPECT_EQ(m_Tapjoy.GetLastBalance(), 150);
    EXPECT_EQ(Service()->GetShownPlacements(), std::vector<Utils::String>{"video_unit"});

    WatchVideo(150);
    EXPECT_EQ(Last("Points"), "0");
    WatchVideo(130); // a balance that fell is a signed difference
    EXPECT_EQ(Last("Points"), "-20");
    EXPECT_EQ(m_Game.results.size(), 3u);
}

TEST_F(OfferWall, ABalanceOfEightyAgainstAHundredPostsMinusTwenty)
{
    Start("tapjoy", 100);
    WatchVideo(80);
    EXPECT_EQ(Last("Points"), "-20");
    EXPECT_EQ(m_Tapjoy.GetLastBalance(), 80);
}

TEST_F(OfferWall, AVideoCompletedBeforeAnyBalanceEarnsNothingThenCountsFromThere)
{
    // The first balance never arrives (the connection has not answered yet).
    UseSettings({{"AdBannerAreaInfo", "tapjoy"}});
    Loader()->Register(&m_Tapjoy);
    Loader()->BuildActiveList();
    Service()->SetConnectResult(false);
    Answer();
    ASSERT_FALSE(m_Tapjoy.IsBalanceKnown());
    WatchVideo(500);
    EXPECT_EQ(Last("Result"), "1");
    EXPECT_EQ(Last("Points"), "0");
    EXPECT_EQ(m_Tapjoy.GetLastBalance(), 500);
    WatchVideo(540);
    EXPECT_EQ(Last("Points"), "40");
}

TEST_F(OfferWall, AFailedBalanceAfterAVideoPostsAFailureAndKeepsTheBalance)
{
    Start("tapjoy", 100);
    Service()->SetBalanceError("timed out");
    WatchVideo(150);
    ASSERT_EQ(m_Game.results.size(), 1u);
    EXPECT_EQ(m_Game.results[0].params.size(), 2u);
    EXPECT_EQ(Last("Feature"), "DirectVideo");
    EXPECT_EQ(Last("Result"), "0");
    EXPECT_EQ(m_Tapjoy.GetLastBalance(), 100);
}

TEST_F(OfferWall, WithoutTheGamesDelegateResultsAreDroppedAndTheBalanceStays)
{
    Start("tapjoy", 100);
    Loader()->m_pDelegate = nullptr;
    WatchVideo(150);
    EXPECT_EQ(m_Tapjoy.GetLastBalance(), 100);
    Loader()->m_pDelegate = &m_Game;
    WatchVideo(170); // the next video reports the sum
    EXPECT_EQ(Last("Points"), "70");
}

TEST_F(OfferWall, ABalanceAnswerArrivingAfterTheAdapterWentReachesNobody)
{
    {
        AdBanner_Tapjoy gone;
        Service()->SetBalance(100);
        ASSERT_TRUE(gone.Init());
        Answer();
        ASSERT_EQ(gone.GetLastBalance(), 100);
        gone.Command("DirectVideo");
        Service()->SetPlacementOutcome("video_unit", OfferWallService::PLACEMENT_CONTENT);
        Answer();
        Service()->SetBalance(150);
        ASSERT_TRUE(Service()->CompleteVideo()); // the balance request waits
    }
    EXPECT_EQ(Service()->AnswerWaiting(), 1u);
    EXPECT_TRUE(m_Game.results.empty());
}

TEST_F(OfferWall, AnUnreadableBalanceAnswerIsAFailure)
{
    Start("tapjoy", 100);
    m_Tapjoy.OnVideoBalance(Utils::ParamMap{{"amount", "12x"}}, nullptr);
    EXPECT_EQ(Last("Result"), "0");
    m_Tapjoy.OnVideoBalance(Utils::ParamMap(), nullptr);
    EXPECT_EQ(Last("Result"), "0");
    EXPECT_EQ(m_Tapjoy.GetLastBalance(), 100);
}

TEST_F(OfferWall, CurrencyNoticesAreOnlyLogged)
{
    Start();
    Service()->Notify(Aux::OfferWallObserver::EARNED, 25);
    Service()->Notify(Aux::OfferWallObserver::SPEND, 5);
    EXPECT_TRUE(m_Log.has("Tapjoy earned [25]."));
    EXPECT_TRUE(m_Log.has("Tapjoy spend [5]."));
    EXPECT_EQ(m_Tapjoy.GetLastBalance(), 100);
    EXPECT_TRUE(m_Game.results.empty());
}

TEST_F(OfferWall, TheRotationPassesThroughTheAdapterCountingAFailure)
{
    Start("tapjoy");
    Loader()->RotateBanner();
    // Alone in the list, each turn counts, so sixteen turns end it.
    EXPECT_EQ(Loader()->m_nRotationCounter, 16);
    EXPECT_EQ(Loader()->GetCurrentIndex(), 0);
}

} // namespace
