// The town's heal offer: the price by the hero's level, "yes" paying and
// healing only with enough golds, "no" going back for free, a level without
// a price refused.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "TestSupport/DbcWriter.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Windows/voz_wd_game_ask.h"

namespace {

using WindowFixtures::Control;

class HealthRestore : public HudFixtures::HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        m_pScene->SetName(Utils::String("game"));
        // Heal prices 40, 90 and 0 for level indices 0 to 2.
        TestSupport::DbcWriter exp({"level", "exp", "unused", "strength", "stamina", "dexterity", "heal"});
        for (const int nPrice : {40, 90, 0})
            exp.AddRow({1, 100, 0, 5, 10, 7, nPrice});
        MountBesideCorePack({{"data/exp.dbc", exp.Bytes()}});
        OpenWindow("fixture", "MainWindow", {}); // the town under it
        Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        hero->m_nLevel = 0;
        hero->m_nMaxHP = 30;
        hero->m_nCurrentHP = 12;
    }

    // Opened as the heal door does: play stopped, the offer over the town.
    Core::FuiWindow* OpenAsk()
    {
        Vozurur::AMode::getInstance()->pause();
        return OpenWindow("game", "ask",
                          {{"ask", 100.0f, 100.0f},
                           {"#bg", 0.0f, 0.0f, "ask"},
                           {"yes", 0.0f, 100.0f, "ask"},
                           {"no", 100.0f, 100.0f, "ask"},
                           {"z-info", 100.0f, 0.0f, "ask"},
                           {"hpcoin", 0.0f, 0.0f, "z-info"}});
    }
    // A tap on the answer inside the panel; its bound member runs at the end of the frame.
    void Answer(Core::FuiWindow* window, const char* button)
    {
        ASSERT_NE(nullptr, dynamic_cast<Vozurur::wd_game_ask*>(window->GetDelegate()));
        TapNode(window, button);
        Frame();
    }
    static u32 SavedGolds()
    {
        Utils::Settings saved;
        saved.setFileName(Utils::String("settings.dat"));
        saved.Load();
        return saved.GetUInt(Utils::String("Golds"), 12345);
    }
};

TEST_F(HealthRestore, ThePriceFollowsTheHerosLevelAtEachOpening)
{
    struct Case
    {
        u32 level;
        const char* shown;
    };
    for (const Case& c : {Case{0, "40"}, Case{1, "90"}, Case{2, "0"}}) {
        SCOPED_TRACE(c.level);
        Vozurur::HeroData::getInstance()->m_nLevel = c.level;
        Core::FuiWindow* const window = OpenAsk();
        EXPECT_EQ(c.shown, LabelText(window, "hpcoin"));
        EXPECT_FALSE(Vozurur::PadState::getInstance()->m_bLeft);
        Answer(window, "no");
        Frame();
    }
}

TEST_F(HealthRestore, YesHealsAndChargesOnlyWithEnoughGolds)
{
    struct Case
    {
        const char* what;
        u32 level;
        u32 golds;
        bool healed;
        u32 goldsAfter;
    };
    const Case cases[] = {
        {"exactly the price", 0, 40, true, 0},
        {"a free heal", 2, 5, true, 5},
        {"one gold short", 0, 39, false, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        hero->m_nLevel = c.level;
        hero->m_nGolds = c.golds;
        hero->m_nCurrentHP = 12;
        m_Analytics.m_Events.clear();
        Core::FuiWindow* const window = OpenAsk();
        Answer(window, "yes");
        EXPECT_EQ(c.goldsAfter, hero->m_nGolds);
        EXPECT_EQ(c.healed ? 30u : 12u, hero->m_nCurrentHP);
        EXPECT_EQ(c.healed, PlayRunning());
        EXPECT_EQ(c.healed ? "MainWindow" : "ask", TopName());
        if (c.healed) {
            EXPECT_EQ(std::vector<std::string>{"recovery:" + std::to_string(c.level + 1)}, m_Analytics.m_Events);
            EXPECT_EQ(c.goldsAfter, SavedGolds()) << "saved at once";
        } else {
            EXPECT_TRUE(m_Analytics.m_Events.empty());
            Answer(window, "no");
            EXPECT_EQ(c.golds, hero->m_nGolds) << "declined for free";
            EXPECT_TRUE(PlayRunning());
            EXPECT_EQ("MainWindow", TopName());
        }
        Frame();
        EXPECT_EQ(nullptr, m_pScene->FindWindow(Utils::String("ask"))) << "closed";
    }
}

TEST_F(HealthRestore, ALevelWithoutAPriceRefusesToHeal)
{
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    hero->m_nLevel = 3; // the table has rows 0 to 2
    hero->m_nGolds = 1000;
    TestSupport::LogCapture log;
    Core::FuiWindow* const window = OpenAsk();
    EXPECT_TRUE(log.contains("no heal price"));
    EXPECT_EQ(std::string::npos, LabelText(window, "hpcoin").find_first_of("0123456789")) << "no price written";
    Answer(window, "yes");
    EXPECT_EQ(1000u, hero->m_nGolds);
    EXPECT_EQ(12u, hero->m_nCurrentHP);
    EXPECT_EQ("ask", TopName());
    Answer(window, "no");
    EXPECT_EQ("MainWindow", TopName());
}

} // namespace
