// The town's heads-up display: the hero's values, the daily box by the local
// date, the rewarded video's cooldown on "tapjoy", the buttons and the three doors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "Tier0/Platform/util_Time.h"
#include "Vozurur/Windows/voz_wd_game_MainWindow.h"
#include "Vozurur/Windows/voz_wd_game_daily.h"

namespace {

using WindowFixtures::Control;

// The process's time zone set for the scope, then put back.
class TimeZoneScope
{
public:
    explicit TimeZoneScope(const char* zone)
    {
        const char* const saved = std::getenv("TZ");
        m_bHadZone = saved != nullptr;
        if (saved)
            m_Saved = saved;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (m_bHadZone)
            setenv("TZ", m_Saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    bool m_bHadZone = false;
    std::string m_Saved;
};

class TownDisplay : public HudFixtures::HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        m_pScene->SetName(Utils::String("game"));
        for (const char* name : {"map", "pause", "shop", "ask", "rewad"})
            AddHiddenWindow(name);
    }

    Core::FuiWindow* OpenTown()
    {
        return OpenWindow("game", "MainWindow",
                          {{"map", 0.0f, 400.0f},     {"pause", 70.0f, 400.0f},  {"in", 140.0f, 400.0f},
                           {"shop", 210.0f, 400.0f},  {"tapjoy", 260.0f, 400.0f}, {"box-nd", 0.0f, 330.0f},
                           {"box", 0.0f, 0.0f, "box-nd"}, {"bt-l", 0.0f, 0.0f},  {"bt-r", 70.0f, 0.0f},
                           {"bt-a", 190.0f, 0.0f},    {"bt-b", 260.0f, 0.0f},    {"lev_00", 70.0f, 330.0f},
                           {"Node-41", 140.0f, 330.0f}, {"Lev_progress", 0.0f, 0.0f, "Node-41"},
                           {"hp", 210.0f, 330.0f},    {"money", 260.0f, 330.0f}, {"Node-28", 0.0f, 260.0f}});
    }
    Vozurur::wd_game_MainWindow* Town() const
    {
        Core::FuiWindow* const window = m_pScene->GetMainWindow();
        return window ? dynamic_cast<Vozurur::wd_game_MainWindow*>(window->GetDelegate()) : nullptr;
    }
    Utils::Settings* Settings() { return Core::__PTR_GLOBAL->pSettings; }
    static i64 Now() { return Utils::Time::Now().Get(); }

    // Opens the town with "lastime" that many seconds before its creation; the
    // creation is tried again when a second boundary fell in between.
    Core::FuiWindow* OpenTownWithVideoAge(i64 nSecondsAgo)
    {
        for (;;) {
            const i64 nBefore = Now();
            Settings()->SetUInt(Utils::String("lastime"), u32(nBefore - nSecondsAgo));
            Core::FuiWindow* const window = OpenTown();
            if (Now() == nBefore)
                return window;
            m_pScene->RemoveWindow(window);
            Frame();
        }
    }
    // What the saved settings file holds.
    static u32 SavedUInt(const char* key)
    {
        Utils::Settings saved;
        saved.setFileName(Utils::String("settings.dat"));
        saved.Load();
        return saved.GetUInt(Utils::String(key), 0);
    }
};

TEST_F(TownDisplay, LabelsShowTheHeroAndThePadIsReleasedAndLeftToTheDisplay)
{
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    Vozurur::HeroData::LevelRow row;
    row.m_nExpToNext = 200;
    hero->m_LevelRows.assign(3, row);
    hero->m_nLevel = 2;
    hero->m_nExp = 50;
    hero->m_nCurrentHP = 40;
    hero->m_nGolds = 321;
    hero->m_nStars = 17;
    Vozurur::PadState* const pad = Vozurur::PadState::getInstance();
    pad->m_bLeft = pad->m_bRight = pad->m_bJump = pad->m_bAttack = true;
    Core::FuiWindow* const window = OpenTown();

    EXPECT_EQ("3", LabelText(window, "lev_00"));
    EXPECT_FLOAT_EQ(25.0f, BarProgress(window, "Lev_progress"));
    EXPECT_EQ("40", LabelText(window, "hp"));
    EXPECT_EQ("321", LabelText(window, "money"));
    EXPECT_EQ("17", LabelText(window, "Node-28"));
    EXPECT_FALSE(pad->m_bLeft || pad->m_bRight || pad->m_bJump || pad->m_bAttack);
    for (const char* button : {"bt-l", "bt-r", "bt-a", "bt-b"})
        EXPECT_FALSE(window->GetControlOf<Core::FuiControl>(Utils::String(button))->IsEnabled()) << button;
    EXPECT_TRUE(PlayRunning()) << "the town is built and runs";
}

TEST_F(TownDisplay, TheDailyBoxHidesOnTheDayOfTheLastRewardOnly)
{
    const TimeZoneScope zone("UTC");
    Utils::Time::LocalDate today = Utils::Time::Now().ToLocalDate();
    today.hour = today.minute = today.second = 0;
    const i64 nMidnight = Utils::Time::FromLocalDate(today).Get();
    struct Case
    {
        const char* what;
        i64 lastDaily; // "lasttime"; -1: not stored
        bool boxShown;
    };
    const Case cases[] = {
        {"today", nMidnight + 1, false},
        {"yesterday 23:59", nMidnight - 60, true},
        {"never", 0, true},
        {"no key", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.lastDaily >= 0)
            Settings()->SetUInt(Utils::String("lasttime"), u32(c.lastDaily));
        Core::FuiWindow* const window = OpenTown();
        EXPECT_EQ(c.boxShown, Find(window, "box")->isVisible());
        EXPECT_EQ(c.boxShown, IsPlaying(window, "daily-on"));
        m_pScene->RemoveWindow(window);
        Frame();
    }
}

TEST_F(TownDisplay, SameDayComparesTheLocalDate)
{
    struct Case
    {
        const char* zone;
        Utils::Time a;
        Utils::Time b;
        bool same;
    };
    for (const char* zone : {"UTC", "XYZ-10", "ABC+5"}) {
        const TimeZoneScope scope(zone);
        const Case cases[] = {
            {zone, Utils::Time::Make(14, 5, 2024, 0, 1, 0), Utils::Time::Make(14, 5, 2024, 23, 59, 0), true},
            {zone, Utils::Time::Make(14, 5, 2024, 23, 59, 0), Utils::Time::Make(15, 5, 2024, 0, 0, 0), false},
            {zone, Utils::Time::Make(14, 5, 2024, 12, 0, 0), Utils::Time::Make(14, 5, 2023, 12, 0, 0), false},
            {zone, Utils::Time::Make(14, 5, 2024, 12, 0, 0), Utils::Time::Make(14, 6, 2024, 12, 0, 0), false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.zone) + " " + c.a.Format().c_str() + " / " + c.b.Format().c_str());
            EXPECT_EQ(c.same, Vozurur::wd_game_daily::isSameDay(c.a, c.b));
            EXPECT_EQ(c.same, Vozurur::wd_game_daily::isSameDay(c.b, c.a));
        }
    }
}

TEST_F(TownDisplay, TheVideoCooldownCountsDownOnTapjoy)
{
    struct Case
    {
        i64 secondsAgo;
        const char* firstText;
    };
    const Case cases[] = {
        {100, "1:19"}, {180, ""}, {179, "0:00"}, {1000, ""}, {-50, "3:49"} // the clock set back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsAgo);
        Core::FuiWindow* const window = OpenTownWithVideoAge(c.secondsAgo);
        Frame();
        EXPECT_EQ(c.firstText, LabelText(window, "tapjoy")) << "after the first update";
        m_pScene->RemoveWindow(window);
        Frame();
    }
}

TEST_F(TownDisplay, PassingZeroShowsZeroOnceThenNothing)
{
    Core::FuiWindow* const window = OpenTownWithVideoAge(179); // one second left
    Frame();
    std::vector<std::string> texts{LabelText(window, "tapjoy")};
    for (int i = 0; i < 70; ++i) {
        Frame();
        texts.push_back(LabelText(window, "tapjoy"));
    }
    const auto firstEmpty = std::find(texts.begin(), texts.end(), std::string());
    ASSERT_NE(texts.end(), firstEmpty);
    EXPECT_GE(firstEmpty - texts.begin(), 59) << "a second of \"0:00\"";
    EXPECT_TRUE(std::all_of(texts.begin(), firstEmpty, [](const std::string& t) { return t == "0:00"; }));
    EXPECT_TRUE(std::all_of(firstEmpty, texts.end(), [](const std::string& t) { return t.empty(); }));
    EXPECT_LE(Town()->getVideoCooldown(), 0.0f);
}

TEST_F(TownDisplay, ACreditedVideoPaysAndRestartsTheCooldown)
{
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    hero->m_nGolds = 100;
    Core::FuiWindow* const window = OpenTownWithVideoAge(1000);
    Frame();
    EXPECT_EQ("", LabelText(window, "tapjoy"));
    const i64 nBefore = Now();
    Town()->onVideoReward(50);
    EXPECT_EQ(150u, hero->m_nGolds);
    EXPECT_EQ("150", LabelText(window, "money"));
    EXPECT_EQ(180.0f, Town()->getVideoCooldown());
    const u32 nSaved = SavedUInt("lastime");
    EXPECT_GE(i64(nSaved), nBefore) << "saved at once";
    EXPECT_LE(i64(nSaved), Now());
    Frame();
    EXPECT_EQ("2:59", LabelText(window, "tapjoy"));
}

TEST_F(TownDisplay, ButtonsOpenTheirWindowsAndOnlyPauseStopsPlay)
{
    struct Case
    {
        const char* control;
        const char* shown;
        bool running;
    };
    const Case cases[] = {
        {"map", "map", true}, {"pause", "pause", false}, {"shop", "shop", true}, {"box", "rewad", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        EnsureHiddenWindow(c.shown);
        Core::FuiWindow* const window = OpenTown();
        Vozurur::AMode::getInstance()->resume();
        TapNode(window, c.control);
        Frame();
        EXPECT_EQ(c.shown, TopName());
        EXPECT_EQ(c.running, PlayRunning());
        m_pScene->RemoveWindow(window);
        Frame();
    }
}

TEST_F(TownDisplay, TheStageSelectOpensFromTheButtonAndTheExitDoorWithOrWithoutKey)
{
    Core::Director* const director = Core::Director::getInstance();
    Core::FuiWindow* const window = OpenTown();
    size_t nPending = director->GetPendingSwitchCount();
    Tap(window, "in");
    Frame();
    EXPECT_EQ(++nPending, director->GetPendingSwitchCount());

    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    for (const bool bKey : {false, true}) {
        hero->m_bHasKey = bKey;
        hero->notify(Vozurur::HeroData::DOOR_EXIT);
        EXPECT_EQ(++nPending, director->GetPendingSwitchCount()) << bKey;
        EXPECT_TRUE(Town()->onExitDoor());
        ++nPending;
    }
}

TEST_F(TownDisplay, TheHealDoorAsksOnlyBelowFullHealthAndTheShopDoorPauses)
{
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    hero->m_nMaxHP = 30;
    hero->m_nCurrentHP = 30;
    OpenTown();
    hero->notify(Vozurur::HeroData::DOOR_HEAL);
    Frame();
    EXPECT_EQ("MainWindow", TopName());
    EXPECT_TRUE(PlayRunning());

    hero->m_nCurrentHP = 29;
    hero->notify(Vozurur::HeroData::DOOR_HEAL);
    Frame();
    EXPECT_EQ("ask", TopName());
    EXPECT_FALSE(PlayRunning());
    EXPECT_TRUE(m_pScene->GetMainWindow()->isVisible()) << "shown over the town";

    Vozurur::AMode::getInstance()->resume();
    hero->notify(Vozurur::HeroData::DOOR_SHOP);
    Frame();
    EXPECT_EQ("shop", TopName());
    EXPECT_FALSE(PlayRunning());
}

TEST_F(TownDisplay, OnlyThePauseKeyCountsInTheTown)
{
    OpenTown();
    for (const u16 nKey : {u16(37), u16(269)})
        Key(nKey, Core::KeyEventArgs::ACTION_PRESSED);
    Key(267, Core::KeyEventArgs::ACTION_RELEASED);
    Frame();
    EXPECT_EQ("MainWindow", TopName());
    EXPECT_TRUE(PlayRunning());
    Key(267, Core::KeyEventArgs::ACTION_PRESSED);
    Frame();
    EXPECT_EQ("pause", TopName());
    EXPECT_FALSE(PlayRunning());
}

} // namespace
