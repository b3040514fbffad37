// The frame every game window stands on: the key table's factories, members
// bound to controls and run at the end of the frame with their sender, the
// life of a delegate from one showing to its closing, the hero-data and input
// registrations, and the helpers the windows share.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Runtime/core_Root.h"
#include "Engine/Visual2D/core_ProgressTimer.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Game/voz_WindowKeys.h"
#include "Vozurur/Services/voz_SoundMgr.h"
#include "Vozurur/Windows/voz_WindowBinding.h"
#include "ControllerClasses.h"
#include "WindowFixture.h"

namespace {

using WindowFixtures::Control;

// A window of the tests: counts its hooks and its life, and records each
// bound call with the sender the call brought.
class TestWindow : public Core::FuiWindowDelegate
{
public:
    struct Call
    {
        u64 m_nId;
        u64 m_nUserValue;
        Core::Node* m_pSender;
    };

    TestWindow() { ++s_nAlive; }

    void onCreate() override
    {
        ++s_nCreated;
        Vozurur::BindControl(this, "b", Vozurur::EVENT_CLICK, &TestWindow::onButton);
        Vozurur::BindControl(this, "c", Vozurur::EVENT_CLICK, &TestWindow::onButton, 7);
    }
    void onDestroy() override { ++s_nDestroyed; }

    u64 onButton(u64 nId, u64, u64 nUserValue)
    {
        s_Calls.push_back(Call{nId, nUserValue, Vozurur::CallSender()});
        if (s_bCloseOnCall)
            GetScene()->RemoveWindow(GetWindow());
        return 0;
    }

    static void Reset()
    {
        s_nAlive = s_nCreated = s_nDestroyed = 0;
        s_Calls.clear();
        s_bCloseOnCall = false;
    }
    static Core::FuiWindowDelegate* Make() { return new TestWindow(); }

    static int s_nAlive;
    static int s_nCreated;
    static int s_nDestroyed;
    static std::vector<Call> s_Calls;
    static bool s_bCloseOnCall; // the call takes its window out of the scene at once

protected:
    ~TestWindow() override { --s_nAlive; }
};
int TestWindow::s_nAlive = 0;
int TestWindow::s_nCreated = 0;
int TestWindow::s_nDestroyed = 0;
std::vector<TestWindow::Call> TestWindow::s_Calls;
bool TestWindow::s_bCloseOnCall = false;

// A listener window as the game writes one, recording what the hero data pushes.
class HeroWindow : public Core::FuiWindowDelegate, public Vozurur::HeroData::Listener
{
public:
    void onCreate() override
    {
        Vozurur::ListenToHero(this);
        s_HeardInCreate = m_Heard;
    }
    void onLevel(u32) override { m_Heard.push_back("level"); }
    void onExp(u32, u32) override { m_Heard.push_back("exp"); }
    void onCurrentHP(u32) override { m_Heard.push_back("hp"); }
    void onMaxHP(u32) override { m_Heard.push_back("max hp"); }
    void onDamage(u32) override { m_Heard.push_back("damage"); }
    void onCritical(u32) override { m_Heard.push_back("critical"); }
    void onGolds(u32) override { m_Heard.push_back("golds"); }
    void onStars(u32) override { m_Heard.push_back("stars"); }
    void onHasKey(bool) override { m_Heard.push_back("key"); }
    void onReliveCoin(u32) override { m_Heard.push_back("relive coins"); }
    void onStrength(u32) override { m_Heard.push_back("strength"); }
    void onStamina(u32) override { m_Heard.push_back("stamina"); }
    void onDexterity(u32) override { m_Heard.push_back("dexterity"); }

    static Core::FuiWindowDelegate* Make() { return new HeroWindow(); }
    static std::vector<std::string> s_HeardInCreate;

private:
    std::vector<std::string> m_Heard;
};
std::vector<std::string> HeroWindow::s_HeardInCreate;

class WindowDelegates : public WindowFixtures::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        TestWindow::Reset();
        RegisterKey("test~test", &TestWindow::Make);
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        EXPECT_EQ(0, TestWindow::s_nAlive) << "every delegate was released with its window";
        TestWindow::Reset();
    }

    Core::FuiWindow* OpenTest() { return OpenWindow("test", "test", {{"b", 20.0f, 20.0f}, {"c", 200.0f, 20.0f}}); }
};

TEST_F(WindowDelegates, EachKeyMakesItsOwnClassAndAKeyWithoutFactoryMakesNone)
{
    const Vozurur::WindowKey* const keys = Vozurur::GetWindowKeys();
    for (u32 i = 0; i < Vozurur::WINDOW_KEY_COUNT; ++i)
        RegisterKey(keys[i].key, keys[i].factory);
    std::vector<Core::FuiWindow*> windows;
    std::vector<const Core::FuiWindowDelegate*> made;
    for (u32 i = 0; i < Vozurur::WINDOW_KEY_COUNT; ++i) {
        SCOPED_TRACE(keys[i].key);
        Core::FuiWindow* const window = Core::FuiWindow::Create(Utils::String("w"), Utils::Dim<float>(10.0f, 10.0f));
        windows.push_back(window);
        window->SetDelegate(Utils::String(keys[i].key), m_pScene);
        const Core::FuiWindowDelegate* const controller = window->GetDelegate();
        ASSERT_NE(nullptr, controller);
        EXPECT_EQ(std::string(keys[i].controller), ControllerClasses::Of(controller));
        EXPECT_EQ(1u, controller->GetRefCount());
        EXPECT_EQ(window, controller->GetWindow());
        EXPECT_EQ(m_pScene, controller->GetScene());
        EXPECT_EQ(made.end(), std::find(made.begin(), made.end(), controller)) << "each window its own delegate";
        made.push_back(controller);
    }
    // The two stats windows share a class but not an object.
    const auto Index = [&](const char* key) {
        for (u32 i = 0; i < Vozurur::WINDOW_KEY_COUNT; ++i)
            if (std::string(keys[i].key) == key)
                return i;
        return 0u;
    };
    EXPECT_EQ("wd_game_state", ControllerClasses::Of(made[Index("customs~state")]));
    EXPECT_EQ("wd_game_state", ControllerClasses::Of(made[Index("game~state")]));
    EXPECT_NE(made[Index("customs~state")], made[Index("game~state")]);
    for (Core::FuiWindow* window : windows)
        window->Release();

    // No factory: the window shows and takes taps, with nothing bound.
    Core::FuiWindow* const bare = OpenWindow("nokey", "bare", {{"b", 20.0f, 20.0f}});
    EXPECT_EQ(nullptr, bare->GetDelegate());
    EXPECT_EQ(bare, m_pScene->GetTopWindow());
    Tap(bare, "b");
    Frame();
}

TEST_F(WindowDelegates, ATapRunsTheBoundMemberAtTheEndOfTheFrameWithItsSender)
{
    Core::FuiWindow* const window = OpenTest();
    EXPECT_EQ(1, TestWindow::s_nCreated);
    Tap(window, "b");
    EXPECT_TRUE(TestWindow::s_Calls.empty()) << "nothing runs before the frame ends";
    Frame();
    ASSERT_EQ(1u, TestWindow::s_Calls.size());
    EXPECT_EQ(u64(Vozurur::EVENT_CLICK), TestWindow::s_Calls[0].m_nId);
    EXPECT_EQ(0u, TestWindow::s_Calls[0].m_nUserValue);
    EXPECT_EQ(window->GetControl(Utils::String("b")), TestWindow::s_Calls[0].m_pSender);

    // Two identical taps in one frame: one call. Another control sharing the
    // member: its own call with its user value.
    TestWindow::s_Calls.clear();
    Tap(window, "b");
    Tap(window, "b");
    Tap(window, "c");
    Frame();
    ASSERT_EQ(2u, TestWindow::s_Calls.size());
    EXPECT_EQ(window->GetControl(Utils::String("b")), TestWindow::s_Calls[0].m_pSender);
    EXPECT_EQ(window->GetControl(Utils::String("c")), TestWindow::s_Calls[1].m_pSender);
    EXPECT_EQ(7u, TestWindow::s_Calls[1].m_nUserValue);
}

TEST_F(WindowDelegates, BindingAgainReleasesTheFirstWrapperAndAMissingControlReleasesItsOwn)
{
    Core::FuiWindow* const window = OpenTest();
    auto* const controller = static_cast<TestWindow*>(window->GetDelegate());
    Utils::CFuncPtrWrapper* const first = Utils::MakeCallback(controller, &TestWindow::onButton, 1);
    first->AddRef(); // the test's own look at it
    window->SetControlCallback(Utils::String("b"), Vozurur::EVENT_CLICK, first);
    EXPECT_EQ(2u, first->GetRefCount());
    Vozurur::BindControl(controller, "b", Vozurur::EVENT_CLICK, &TestWindow::onButton, 2);
    EXPECT_EQ(1u, first->GetRefCount()) << "the binding let the first wrapper go";
    first->Release();
    Tap(window, "b");
    Frame();
    ASSERT_EQ(1u, TestWindow::s_Calls.size());
    EXPECT_EQ(2u, TestWindow::s_Calls[0].m_nUserValue);

    // A control the window lacks: nothing bound, nothing leaked (ASan), no crash.
    Vozurur::BindControl(controller, "missing", Vozurur::EVENT_CLICK, &TestWindow::onButton);
    Vozurur::BindNode<TestWindow>(nullptr, Vozurur::EVENT_CLICK, controller, &TestWindow::onButton);
}

TEST_F(WindowDelegates, ANonMainWindowGetsANewDelegateAtEachShowing)
{
    Core::FuiWindow* window = OpenTest();
    m_pScene->HideWindow(window, Utils::String());
    Frame(); // the close without animation ends at the end of the frame
    Frame();
    EXPECT_EQ(nullptr, m_pScene->FindWindow(Utils::String("test")));
    EXPECT_EQ(1, TestWindow::s_nDestroyed);
    EXPECT_EQ(0, TestWindow::s_nAlive) << "released after onDestroy";

    window = OpenTest();
    EXPECT_EQ(2, TestWindow::s_nCreated);
    EXPECT_EQ(1, TestWindow::s_nDestroyed);
    EXPECT_EQ(1, TestWindow::s_nAlive);
    Tap(window, "b");
    Frame();
    EXPECT_EQ(1u, TestWindow::s_Calls.size()) << "the new delegate's bindings";
}

TEST_F(WindowDelegates, CallsQueuedForAWindowThatClosedAreDropped)
{
    // Two buttons tapped in one frame, the first taking its window away at once.
    TestWindow::s_bCloseOnCall = true;
    Core::FuiWindow* window = OpenTest();
    Tap(window, "b");
    Tap(window, "c");
    Frame();
    ASSERT_EQ(1u, TestWindow::s_Calls.size());
    EXPECT_EQ(0u, TestWindow::s_Calls[0].m_nUserValue);
    EXPECT_EQ(0, TestWindow::s_nAlive);

    // A tap, then the window goes before the frame ends.
    TestWindow::Reset();
    window = OpenTest();
    Tap(window, "b");
    m_pScene->RemoveWindow(window);
    Frame();
    EXPECT_TRUE(TestWindow::s_Calls.empty());
    EXPECT_EQ(0, TestWindow::s_nAlive);
}

TEST_F(WindowDelegates, AListenerWindowHasTheHeroValuesBeforeOnCreateReturns)
{
    RegisterKey("test~hero", &HeroWindow::Make);
    HeroWindow::s_HeardInCreate.clear();
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    const size_t before = hero->getListeners().size();
    Core::FuiWindow* const window = OpenWindow("test", "hero", {});
    EXPECT_EQ((std::vector<std::string>{"level", "exp", "hp", "max hp", "damage", "critical", "golds", "stars",
                                        "relive coins", "strength", "stamina", "dexterity"}),
              HeroWindow::s_HeardInCreate);
    EXPECT_EQ(before + 1, hero->getListeners().size());
    m_pScene->RemoveWindow(window);
    EXPECT_EQ(before, hero->getListeners().size()) << "the delegate left the hero data with its window";
}

TEST_F(WindowDelegates, TheGameWindowsRegisterWhileTheirWindowExists)
{
    struct Case
    {
        const char* key;
        bool hero;
        bool input;
    };
    const Case cases[] = {
        {"game~MainWindow", true, true}, {"customs~game", true, true}, {"game~state", true, false},
        {"game~store", true, false},     {"game~shop", true, false},   {"game~rewad", true, false},
        {"game~pause", false, false},
    };
    const Vozurur::WindowKey* const keys = Vozurur::GetWindowKeys();
    for (u32 i = 0; i < Vozurur::WINDOW_KEY_COUNT; ++i)
        RegisterKey(keys[i].key, keys[i].factory);
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string key(c.key);
        const std::string scene = key.substr(0, key.find('~'));
        const std::string name = key.substr(key.find('~') + 1);
        const size_t heroBefore = hero->getListeners().size();
        const size_t inputBefore = m_Input.GetListenerCount();
        Core::FuiWindow* const window = OpenWindow(scene.c_str(), name.c_str(), {});
        EXPECT_EQ(heroBefore + (c.hero ? 1 : 0), hero->getListeners().size());
        EXPECT_EQ(inputBefore + (c.input ? 1 : 0), m_Input.GetListenerCount());
        m_pScene->RemoveWindow(window);
        EXPECT_EQ(heroBefore, hero->getListeners().size());
        EXPECT_EQ(inputBefore, m_Input.GetListenerCount());
    }
}

TEST_F(WindowDelegates, HelpersFindingNoControlOrNoAudioDoNothing)
{
    Core::FuiWindow* const window = Core::FuiWindow::Create(Utils::String("w"), Utils::Dim<float>(10.0f, 10.0f));
    EXPECT_FALSE(Vozurur::SetNumberLabel(window, "none", 3));
    EXPECT_FALSE(Vozurur::SetBarValue(window, "none", 1, 2));
    EXPECT_FALSE(Vozurur::SetNumberLabel(nullptr, "none", 3));
    EXPECT_EQ(nullptr, Vozurur::FindBackground(window, "panel"));
    EXPECT_FALSE(Vozurur::CatchBackground(nullptr));
    window->Release();
    // Without an audio device the sound helpers do nothing.
    Core::Root* const root = Core::Root::getInstance();
    Ad::AudioDevice* const audio = root->pAudioDevice;
    root->pAudioDevice = nullptr;
    Vozurur::PlayButtonSound();
    Vozurur::PlayWindowMusic("theme.mp3");
    root->pAudioDevice = audio;
    EXPECT_TRUE(SoundsPlayed().empty());
    EXPECT_TRUE(MusicFades().empty());
}

TEST_F(WindowDelegates, TheGameScenesOpenFromTheirFilesWithTheirDelegates)
{
    struct Case
    {
        const char* scene;
        const char* pushed;
        const char* pushedClass;
    };
    const Case cases[] = {{"main", "option", "wd_main_option"},
                          {"game", "map", "wd_game_map"},
                          {"customs", "map", "wd_customs_map"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        OpenScene(c.scene);
        EXPECT_EQ(std::string(c.scene), m_pScene->GetName().c_str());
        ASSERT_NE(nullptr, m_pScene->GetMainWindow());
        EXPECT_EQ("MainWindow", TopName());
        EXPECT_EQ(std::string("wd_") + c.scene + "_MainWindow",
                  ControllerClasses::Of(m_pScene->GetMainWindow()->GetDelegate()));
        m_pScene->PushWindow(Utils::String(c.pushed));
        Frame();
        ASSERT_EQ(c.pushed, TopName());
        EXPECT_EQ(c.pushedClass, ControllerClasses::Of(Window(c.pushed)->GetDelegate()));
    }
}

TEST_F(WindowDelegates, TheFixtureRecordsSoundsMusicAnalyticsAndAds)
{
    Vozurur::PlayButtonSound();
    Vozurur::PlayWindowMusic("theme.mp3");
    Vozurur::SoundMgr::getInstance()->m_bMusicOn = false;
    Vozurur::PlayWindowMusic("boss.mp3");
    EXPECT_EQ(std::vector<std::string>{"sound/bt.ogg"}, SoundsPlayed());
    EXPECT_EQ(1.0f, m_Audio.m_Pool.m_fLastVolume);
    EXPECT_EQ(1.0f, m_Audio.m_Pool.m_fLastPitch);
    EXPECT_EQ(std::vector<std::string>{"theme.mp3@0.3"}, MusicFades()) << "music only while it is on";

    Aux::AnalyticsMgr::getInstance()->LogEvent(Utils::String("map"), Utils::String("map"));
    EXPECT_EQ(std::vector<std::string>{"map:map"}, AnalyticsEvents());

    Aux::AdBannerLoader* const ads = Aux::AdBannerLoader::getInstance();
    EXPECT_EQ(1, ads->Query(Utils::String("tapjoy"), Utils::String("DirectVideo")));
    m_pAds->m_nVideoReady = 0;
    EXPECT_EQ(0, ads->Query(Utils::String("tapjoy"), Utils::String("DirectVideo")));
    EXPECT_EQ(0, ads->SendCommand(Utils::String("tapjoy"), Utils::String("DirectVideo")));
    EXPECT_EQ(std::vector<std::string>{"DirectVideo"}, m_pAds->m_Commands);
}

} // namespace
