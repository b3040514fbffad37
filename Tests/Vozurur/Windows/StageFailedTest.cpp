// The stage-failed window from its shipped file over the stage display: the
// relive coins and the revival, the countdown in frames with its sound and
// the way back to the town, the busy overlay stopping it, and the health and
// music it always leaves restored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/UI/core_FuiActivityIndicatorView.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "StageWindowFixture.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace {

class StageFailed : public StageFixtures::StageWindowTest
{
protected:
    std::vector<SceneWindows> ProjectScenes() const override
    {
        return {{"main", {"option"}}, {"game", {"pause"}}, {"customs", {"game", "failed"}}};
    }

    // The hero dead in a stage with the coins; the display, then the window over it.
    Core::FuiWindow* Fail(u32 nCoins)
    {
        Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        hero->m_nReliveCoins = nCoins;
        hero->m_nMaxHP = 90;
        hero->m_nCurrentHP = 0;
        Vozurur::LevelTable::getInstance()->m_nChapter = 0;
        Vozurur::LevelTable::getInstance()->m_nStage = 0;
        MakeHero()->setLocked(true);
        EnterScene("customs");
        Show("game");
        m_Audio.m_Music.m_Volumes.clear();
        m_Audio.m_Pool.m_Played.clear();
        Core::FuiWindow* const window = Show("failed");
        EXPECT_EQ("failed", TopName());
        return window;
    }
    std::string TimeShown() const
    {
        const Core::TextLabel* const label = Vozurur::LabelOf(Find("failed")->GetControl(Utils::String("time")));
        return label ? std::string(label->getShownText().c_str()) : std::string("(no label)");
    }
    size_t Ticks() const
    {
        size_t n = 0;
        for (const std::string& sound : m_Audio.m_Pool.m_Played)
            n += sound == "sound/get-more.ogg" ? 1 : 0;
        return n;
    }
    static bool Playing(Core::FuiWindow* window, const char* name)
    {
        Core::CutScene* const cutScene = window->GetCutScene();
        Core::Animation* const animation = cutScene ? cutScene->getAnimation(Utils::String(name)) : nullptr;
        return animation && cutScene->isAnimationRunning(animation);
    }
};

TEST_F(StageFailed, GoOnSpendsACoinAndRevivesTheHeroWhereItFell)
{
    Core::FuiWindow* const window = Fail(3);
    EXPECT_EQ("3", Vozurur::LabelOf(window->GetControl(Utils::String("coin_r")))->getShownText());
    EXPECT_TRUE(Playing(window, "r_yes"));
    EXPECT_FALSE(Playing(window, "r_no"));
    EXPECT_EQ(std::vector<float>{0.5f}, m_Audio.m_Music.m_Volumes);

    Click(window, "GoOn");
    Frame();
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    EXPECT_EQ(2u, hero->m_nReliveCoins);
    EXPECT_EQ("2", SavedValue("ReliveCoin"));
    EXPECT_FALSE(m_pHero->isLocked()) << "alive again";
    EXPECT_EQ(std::vector<std::string>{"revive:stg1-1"}, m_Analytics.m_Events);
    EXPECT_EQ("game", TopName());
    EXPECT_TRUE(m_Builds.m_Builds.empty()) << "the level stays as it was";
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(nullptr, Find("failed"));
    EXPECT_EQ(90u, hero->m_nCurrentHP);
    EXPECT_EQ(1.0f, m_Audio.m_Music.m_Volumes.back());
}

TEST_F(StageFailed, WithoutCoinsGoOnDoesNothing)
{
    Core::FuiWindow* const window = Fail(0);
    EXPECT_TRUE(Playing(window, "r_no"));
    EXPECT_FALSE(Playing(window, "r_yes"));
    Click(window, "GoOn");
    Frame();
    EXPECT_EQ("failed", TopName());
    EXPECT_TRUE(m_pHero->isLocked());
    EXPECT_EQ(0u, Vozurur::HeroData::getInstance()->m_nReliveCoins);
    EXPECT_TRUE(m_Analytics.m_Events.empty());
}

TEST_F(StageFailed, TheCountdownStepsEverySixtyFramesThenGoesToTheTown)
{
    Fail(0);
    // Show ran one frame already.
    struct Step
    {
        int frame;
        const char* shown;
        size_t ticks;
    };
    const Step steps[] = {{59, "10", 0}, {60, "10", 1}, {119, "10", 1}, {120, "9", 2}, {600, "1", 10}, {660, "0", 11}};
    int nFrame = 1;
    const std::string initial = TimeShown();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.frame);
        while (nFrame < step.frame) {
            Frame();
            ++nFrame;
        }
        EXPECT_EQ(step.frame < 60 ? initial : std::string(step.shown), TimeShown());
        EXPECT_EQ(step.ticks, Ticks());
        EXPECT_EQ("", SwitchedTo());
    }
    while (nFrame < 719) {
        Frame();
        ++nFrame;
    }
    EXPECT_EQ("", SwitchedTo());
    Frame();
    EXPECT_EQ(11u, Ticks());
    EXPECT_EQ("game", SwitchedTo()) << "frame 720: the town";
}

TEST_F(StageFailed, TheBusyOverlayStopsTheCountdown)
{
    Fail(1);
    for (int i = 1; i < 59; ++i)
        Frame(); // one frame before the first step
    Core::FuiActivityIndicatorView* const busy = Core::FuiActivityIndicatorView::getInstance();
    busy->Show();
    for (int i = 0; i < 300; ++i)
        Frame();
    busy->Hide();
    EXPECT_EQ(0u, Ticks());
    Frame();
    EXPECT_EQ("10", TimeShown());
    EXPECT_EQ(1u, Ticks());
}

TEST_F(StageFailed, QuitLeavesForTheTownAndTheHeroLeavesWhole)
{
    Core::FuiWindow* const window = Fail(2);
    Click(window, "quit");
    EXPECT_EQ(2u, Vozurur::HeroData::getInstance()->m_nReliveCoins);
    // The town replaces the stage scene; its windows go with it.
    m_pScene->HideWindow(window, Utils::String());
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(nullptr, Find("failed"));
    EXPECT_EQ(90u, Vozurur::HeroData::getInstance()->m_nCurrentHP);
    EXPECT_EQ(1.0f, m_Audio.m_Music.m_Volumes.back());
    EXPECT_EQ("game", SwitchedTo());
}

} // namespace
