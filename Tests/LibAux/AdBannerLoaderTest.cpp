// The banner-ad loader over recording adapters: registration, the active list,
// the rotation and where it stops, the scope test, commands and queries, the
// shown wish, the placement and its conversion to screen points.
#include "AdsFixture.h"
#include "TestSupport/LogCapture.h"
#include "Tier0/Math/util_Random.h"

using AdsTesting::Pairs;
using AdsTesting::TestBanner;
using OnLoad = AdsTesting::TestBanner::OnLoad;

namespace {

class AdBannerLoaderTest : public AdsTesting::AdsFixture
{
protected:
    // Registers the banners and activates them by the areas setting, with banners on.
    void Activate(std::initializer_list<TestBanner*> banners, const char* areas, Pairs more = {})
    {
        more.push_back({"AdBannerAreaInfo", areas});
        more.push_back({"AdBannerEnabled", "1"});
        UseSettings(more);
        for (TestBanner* banner : banners) {
            banner->journal = &m_Journal;
            Loader()->Register(banner);
        }
        Loader()->BuildActiveList();
    }
    std::vector<std::string> Names(const std::vector<Aux::AdBanner*>& banners) const
    {
        std::vector<std::string> names;
        for (const Aux::AdBanner* banner : banners)
            names.push_back(banner->GetName());
        return names;
    }

    std::vector<std::string> m_Journal;
    TestSupport::LogCapture m_Log;
};

TEST_F(AdBannerLoaderTest, RegisterAsksInitAndKeepsEachWorkingBannerOnce)
{
    TestBanner works("admob");
    TestBanner broken("iad", OnLoad::Wait, false);
    Loader()->Register(nullptr);
    Loader()->Register(&works);
    Loader()->Register(&broken);
    Loader()->Register(&works);
    EXPECT_EQ(works.inits, 2);
    EXPECT_EQ(broken.inits, 1);
    ASSERT_EQ(Loader()->GetRegisteredBanners().size(), 1u);
    EXPECT_EQ(Loader()->FindRegistered("admob"), &works);
    EXPECT_EQ(Loader()->FindRegistered("iad"), nullptr);
}

TEST_F(AdBannerLoaderTest, TheActiveListFollowsTheAreasSetting)
{
    TestBanner tapjoy("tapjoy"), admob("admob"), iad("iad");
    struct Case
    {
        const char* areas;
        std::vector<std::string> active;
    };
    const Case cases[] = {
        {"", {"iad", "admob", "tapjoy"}},     // the default list, in its order
        {"admob,iad", {"admob", "iad"}},
        {"admob,,adwo,admob", {"admob", "admob"}}, // empty and unknown names match nothing; twice is twice
        {"Admob, iad", {}},                     // whole names only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.areas);
        Loader()->DestroyAll();
        m_Log.clear();
        Activate({&tapjoy, &admob, &iad}, c.areas);
        EXPECT_EQ(Names(Loader()->GetActiveBanners()), c.active);
        EXPECT_EQ(Loader()->GetActiveCount(), c.active.size());
        EXPECT_EQ(Loader()->GetCurrentIndex(), -1);
        EXPECT_EQ(m_Log.has("Ad area forced default"), std::string(c.areas).empty());
        for (const std::string& name : c.active)
            EXPECT_TRUE(m_Log.has("Ad banner [" + name + "] added"));
    }
}

TEST_F(AdBannerLoaderTest, BuildingAgainAppendsAndRestartsTheRotation)
{
    TestBanner admob("admob");
    Activate({&admob}, "admob");
    Loader()->RotateBanner();
    EXPECT_EQ(Loader()->GetCurrentIndex(), 0);
    Loader()->BuildActiveList();
    EXPECT_EQ(Loader()->GetActiveCount(), 2u);
    EXPECT_EQ(Loader()->GetCurrentIndex(), -1);
}

TEST_F(AdBannerLoaderTest, TheRotationDestroysTheCurrentBannerAndWrapsToTheFirst)
{
    TestBanner a("a"), b("b"), c("c");
    Activate({&a, &b, &c}, "a,b,c");
    for (int i = 0; i < 4; ++i)
        Loader()->RotateBanner();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"load a", "destroy a", "load b", "destroy b", "load c",
                                                   "destroy c", "load a"}));
    EXPECT_EQ(Loader()->GetCurrentIndex(), 0);
    EXPECT_EQ(Loader()->GetCurrent(), &a);
}

TEST_F(AdBannerLoaderTest, NothingRotatesWhileBannersAreOffUnreachableAbsentOrFailedSixteenTimes)
{
    TestBanner a("a");
    struct Case
    {
        const char* name;
        const char* enabled; // null: no setting
        const char* reachable;
        bool bActive;
        i32 counter;
        bool bLoads;
    };
    const Case cases[] = {
        {"enabled", "1", "1", true, 0, true},
        {"fifteen failures", "1", "1", true, 15, true},
        {"sixteen failures", "1", "1", true, 16, false},
        {"no setting", nullptr, "1", true, 0, false},
        {"disabled", "0", "1", true, 0, false},
        {"enabled 2", "2", "1", true, 0, false},
        {"not a number", "1x", "1", true, 0, false},
        {"no network", "1", "0", true, 0, false},
        {"no active banner", "1", "1", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loader()->DestroyAll();
        Pairs settings = {{"AdBannerAreaInfo", c.bActive ? "a" : "b"}};
        if (c.enabled)
            settings.push_back({"AdBannerEnabled", c.enabled});
        UseSettings(settings);
        m_Reachable.Set(c.reachable);
        Loader()->Register(&a);
        Loader()->BuildActiveList();
        Loader()->m_nRotationCounter = c.counter;
        a.loads = 0;
        Loader()->RotateBanner();
        EXPECT_EQ(a.loads, c.bLoads ? 1 : 0);
        EXPECT_EQ(Loader()->GetCurrentIndex(), c.bLoads ? 0 : -1);
    }
}

TEST_F(AdBannerLoaderTest, NetworksThatAllPassTheirTurnOnStopAfterOnePass)
{
    // Each refusing Load asks for the next banner at once; without a bound the
    // turns would go round for ever.
    TestBanner a("a", OnLoad::Refuse), b("b", OnLoad::Refuse), c("c", OnLoad::Refuse);
    Activate({&a, &b, &c}, "a,b,c");
    Loader()->RotateBanner();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"load a", "destroy a", "load b", "destroy b", "load c"}));
    EXPECT_EQ(Loader()->m_nRotationCounter, 0);
    EXPECT_TRUE(m_Log.has("AdBannerLoader::RotateBanner stops: every active network passed its turn on."));

    // The next call makes one more pass from where the last one stopped.
    m_Journal.clear();
    Loader()->RotateBanner();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"destroy c", "load a", "destroy a", "load b", "destroy b",
                                                   "load c"}));
}

TEST_F(AdBannerLoaderTest, ARefusalBeforeAWaitingNetworkHandsTheTurnOnOnce)
{
    TestBanner a("a", OnLoad::Refuse), b("b");
    Activate({&a, &b}, "a,b");
    Loader()->RotateBanner();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"load a", "destroy a", "load b"}));
    EXPECT_EQ(Loader()->GetCurrent(), &b);
}

TEST_F(AdBannerLoaderTest, LoadsFailingAtOnceStopAfterSixteenInOneCall)
{
    TestBanner a("a", OnLoad::FailAtOnce), b("b", OnLoad::FailAtOnce);
    Activate({&a, &b}, "a,b");
    Loader()->RotateBanner();
    EXPECT_EQ(a.loads + b.loads, 16);
    EXPECT_EQ(Loader()->m_nRotationCounter, 16);
    Loader()->RotateBanner();
    EXPECT_EQ(a.loads + b.loads, 16);

    // Refusals between failures do not count, and do not make it endless.
    TestBanner r("r", OnLoad::Refuse), f("f", OnLoad::FailAtOnce);
    Loader()->DestroyAll();
    Loader()->m_nRotationCounter = 0;
    Activate({&r, &f}, "r,f");
    Loader()->RotateBanner();
    EXPECT_EQ(f.loads, 16);
    EXPECT_EQ(r.loads, 16);
}

TEST_F(AdBannerLoaderTest, TheScopeTestReadsTheNetworksSetting)
{
    TestBanner admob("admob"), iad("iad"), test("test"), other("other");
    struct Case
    {
        const char* network;
        const char* key;
        const char* value;
        bool bPasses;
        bool bFailureLogged;
    };
    const Case cases[] = {
        {"admob", "AdMobHitScope", "", true, false},
        {"admob", "AdMobHitScope", "0,5,6", true, false},     // flag 0: always
        {"admob", "AdMobHitScope", "1,101,200", false, false}, // the draw never reaches 101
        {"admob", "AdMobHitScope", "1,0,100", true, false},
        {"admob", "AdMobHitScope", "1,2", false, true},
        {"admob", "AdMobHitScope", "1,2,3,4", false, true},
        {"admob", "AdMobHitScope", "1,x,3", false, true},
        {"admob", "AdMobHitScope", "1,2,3 ", false, true},    // whole numbers only
        {"iad", "AppleAdHitScope", "1,101,200", false, false},
        {"test", "AdCccHitScope", "1,101,200", false, false},
        {"other", "AdMobHitScope", "1,101,200", true, false}, // no setting of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network) + " " + c.value);
        Loader()->DestroyAll();
        m_Log.clear();
        Activate({&admob, &iad, &test, &other}, "admob,iad,test,other", {{c.key, c.value}});
        for (int draw = 0; draw < 20; ++draw)
            EXPECT_EQ(Loader()->passScopeTest(c.network), c.bPasses);
        EXPECT_EQ(m_Log.has(std::string("AdBannerLoader::passScopeTest failed, [") + c.value + "]"),
                  c.bFailureLogged);
    }
}

TEST_F(AdBannerLoaderTest, TheScopeDrawIsOneRangeIntFromZeroToHundred)
{
    TestBanner admob("admob"), iad("iad");
    Activate({&admob, &iad}, "admob,iad", {{"AdMobHitScope", "1,0,49"}, {"AdCccHitScope", "0,0,0"}});
    Utils::Random::Seed(1234);
    const i32 expected = Utils::Random::RangeInt(0, 100);
    Utils::Random::Seed(1234);
    EXPECT_EQ(Loader()->passScopeTest("admob"), expected <= 49);
    EXPECT_TRUE(m_Log.has("AdBannerLoader::passScopeTest [" + std::to_string(expected) + "] in [1,0,49]"));

    // Flag 0 passes without a draw: the sequence goes on where it was.
    Utils::Random::Seed(99);
    const i32 first = Utils::Random::RangeInt(0, 100);
    Utils::Random::Seed(99);
    EXPECT_TRUE(Loader()->passScopeTest("test"));
    EXPECT_EQ(Utils::Random::RangeInt(0, 100), first);
}

TEST_F(AdBannerLoaderTest, TestModeIsAskedForOnlyByTheValueOne)
{
    const struct
    {
        const char* value; // null: no such setting
        bool bTesting;
    } cases[] = {{"1", true}, {"0", false}, {"2", false}, {"", false}, {"1x", false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        UseSettings(c.value ? Pairs{{"AdBannerIsNowTesting", c.value}} : Pairs{});
        EXPECT_EQ(Loader()->isNowTesting(), c.bTesting);
    }
}

TEST_F(AdBannerLoaderTest, OneActiveBannerNeverReadsItsScope)
{
    TestBanner admob("admob"), iad("iad");
    Activate({&admob, &iad}, "admob", {{"AdMobHitScope", "1,2"}});
    EXPECT_TRUE(Loader()->passScopeTest("admob"));
    EXPECT_FALSE(m_Log.contains("passScopeTest"));
}

TEST_F(AdBannerLoaderTest, CommandsAndQueriesReachTheFirstActiveBannerOfTheName)
{
    TestBanner first("tapjoy"), registeredOnly("admob");
    Activate({&first, &registeredOnly}, "tapjoy");
    EXPECT_EQ(Loader()->SendCommand("admob", "DirectVideo"), Aux::AdBannerLoader::RESULT_NO_BANNER);
    EXPECT_EQ(Loader()->Query("admob", "known"), 0);
    EXPECT_TRUE(registeredOnly.commands.empty());

    EXPECT_EQ(Loader()->SendCommand("tapjoy", "OffersWall"), 0);
    EXPECT_EQ(first.commands, std::vector<std::string>{"OffersWall"});
    EXPECT_EQ(Loader()->Query("tapjoy", "known"), 7);
    EXPECT_EQ(Loader()->Query("tapjoy", "unknown"), 0);
}

TEST_F(AdBannerLoaderTest, TheShownWishWaitsForABannerThatHasLoaded)
{
    TestBanner a("a");
    Activate({&a}, "a");
    Loader()->SetVisible(true);
    EXPECT_FALSE(Loader()->IsShown()); // no current banner
    EXPECT_TRUE(a.visible.empty());

    Loader()->RotateBanner();
    EXPECT_TRUE(Loader()->IsShown());
    Loader()->SetVisible(false);
    Loader()->SetVisible(true);
    EXPECT_TRUE(a.visible.empty()); // loading, not loaded

    // The ad arrives: the layout applies the last wish.
    Loader()->MarkCurrentLoaded();
    Loader()->LayoutCurrent();
    EXPECT_EQ(a.visible, std::vector<bool>{true});
    EXPECT_EQ(a.layouts, 1);
    Loader()->SetVisible(false);
    EXPECT_EQ(a.visible, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Loader()->IsShown());
}

TEST_F(AdBannerLoaderTest, DestroyAllDestroysTheActiveBannersAndEmptiesBothLists)
{
    TestBanner a("a"), b("b"), idle("idle");
    Activate({&a, &b, &idle}, "a,b,a");
    Loader()->RotateBanner();
    m_Journal.clear();
    Loader()->DestroyAll();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"destroy a", "destroy b", "destroy a"}));
    EXPECT_EQ(Loader()->GetActiveCount(), 0u);
    EXPECT_TRUE(Loader()->GetRegisteredBanners().empty());
    EXPECT_EQ(Loader()->GetCurrentIndex(), -1);
}

TEST_F(AdBannerLoaderTest, TheApplicationInformationStartsAndEndsTheBanners)
{
    TestBanner a("a");
    Activate({&a}, "a");
    Loader()->DestroyAll();
    Loader()->Register(&a);
    ASSERT_EQ(Aux::AppInfo::GetBanners(), Loader()); // the loader handed itself over when built

    // An answer merged without the banner flag starts nothing.
    Settings().TryUpdate(0, 0);
    Settings().OnQueryFinished(0, 0, 0);
    EXPECT_EQ(a.loads, 0);
    Settings().TryUpdate(0, Aux::AppInfo::FLAG_START_BANNERS);
    Settings().OnQueryFinished(0, 0, 0);
    EXPECT_EQ(Loader()->GetActiveCount(), 1u);
    EXPECT_EQ(a.loads, 1);

    Settings().OnTerminate();
    EXPECT_EQ(m_Journal.back(), "destroy a");
    EXPECT_EQ(Loader()->GetActiveCount(), 0u);
    EXPECT_TRUE(Loader()->GetRegisteredBanners().empty());
}

// The banner's lower-left corner in view pixels for each placement type, a
// 320 x 50 banner on a 1024 x 768 view at screen scale 1.
TEST_F(AdBannerLoaderTest, PlacementTypesPutTheBannerInTheViewAndOnTheScreen)
{
    AdsTesting::ScreenScope screen(1024, 768);
    ASSERT_TRUE(screen.IsReady());
    AdsTesting::DeviceScope::Set(1.0f, Utils::SystemInfo::IDIOM_PHONE);
    struct Case
    {
        const char* type; // null: no setting (6)
        float x, y;
    };
    const Case cases[] = {
        {"1", 704, 0},   {"2", 352, 0},   {"3", 0, 359},   {"4", 704, 359}, {"5", 352, 359},
        {"6", 0, 718},   {"7", 704, 718}, {"8", 352, 718}, {nullptr, 0, 718}, {"0", 0, 0},
        {"9", 0, 0},     {"-1", 0, 0},    {"six", 0, 718}, // not a number: the default
    };
    TestBanner banner("a");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type ? c.type : "default");
        Loader()->DestroyAll();
        Pairs settings;
        if (c.type)
            settings.push_back({"AdBannerPlacementType", c.type});
        Activate({&banner}, "a", settings);
        Loader()->RotateBanner();
        Loader()->MarkCurrentLoaded();
        Loader()->LayoutCurrent();
        const Aux::AdBannerLoader::Rect& rect = Loader()->GetBannerRect();
        EXPECT_EQ(rect.left, c.x);
        EXPECT_EQ(rect.bottom, c.y);
        EXPECT_EQ(rect.right, c.x + 320.0f);
        EXPECT_EQ(rect.top, c.y + 50.0f);
        // Screen points: origin top-left, y down.
        EXPECT_EQ(banner.origin, Math::Vector2(c.x, 768.0f - c.y - 50.0f));
        EXPECT_EQ(banner.size, Math::Vector2(320.0f, 50.0f));
        EXPECT_EQ(banner.centre, Math::Vector2(c.x + 160.0f, 768.0f - c.y - 25.0f));
        EXPECT_EQ(banner.rotation, 0.0f);
    }
}

TEST_F(AdBannerLoaderTest, ANotLoadedBannerIsNotPlaced)
{
    AdsTesting::ScreenScope screen(1024, 768);
    TestBanner banner("a");
    Activate({&banner}, "a");
    Loader()->LayoutCurrent(); // no current banner
    Loader()->RotateBanner();
    Loader()->LayoutCurrent(); // loading
    EXPECT_EQ(banner.layouts, 0);
}

TEST_F(AdBannerLoaderTest, ViewPointsGoToScreenPointsThroughTheViewport)
{
    // A 1024 x 768 surface showing the 1136 x 640 design of the iPhone 5 layout:
    // bars above and below.
    AdsTesting::ScreenScope screen(1024, 768);
    ASSERT_TRUE(screen.IsReady());
    AdsTesting::DeviceScope::Set(1.0f, Utils::SystemInfo::IDIOM_PHONE);
    Utils::SystemInfo::getInstance()->SetDeviceType(Utils::SystemInfo::DEVICE_IPHONE5);
    screen.Context()->AdjustViewport();
    const float k = screen.Context()->GetViewportScale();
    const Utils::Point<float> o = screen.Context()->GetViewportOrigin();
    EXPECT_FLOAT_EQ(k, 1024.0f / 1136.0f);
    EXPECT_EQ(o.x, 0.0f);
    EXPECT_EQ(o.y, float(i32((768.0f - 640.0f * k) * 0.5f)));

    struct Case
    {
        float x, y;
    };
    for (const Case c : {Case{0, 0}, Case{1136, 640}, Case{100, 300}}) {
        const Math::Vector2 screenPoint = Aux::AdBannerLoader::ViewToScreen(c.x, c.y);
        EXPECT_FLOAT_EQ(screenPoint.x, k * c.x + o.x);
        EXPECT_FLOAT_EQ(screenPoint.y, 768.0f - k * c.y - o.y);
    }
    // The design's corners land on the viewport's corners.
    EXPECT_FLOAT_EQ(Aux::AdBannerLoader::ViewToScreen(0, 0).y, 768.0f - o.y);
    EXPECT_NEAR(Aux::AdBannerLoader::ViewToScreen(1136, 640).y, o.y, 1.5f);
}

} // namespace
