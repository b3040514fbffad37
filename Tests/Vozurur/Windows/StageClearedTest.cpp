// The stage-cleared window from its shipped file over the stage display: the
// star animations, the stage record and the star total, the boss gate of the
// last ordinary stage, "quit", "next" and "restart" with the rebuild, and the
// review prompt with its reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/Scene/core_Animation.h"
#include "StageWindowFixture.h"
#include "TestSupport/DbcWriter.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Vozurur/Windows/voz_WindowBinding.h"
#include "Vozurur/Windows/voz_wd_customs_game.h"

namespace {

class StageCleared : public StageFixtures::StageWindowTest
{
protected:
    std::vector<SceneWindows> ProjectScenes() const override
    {
        return {{"main", {"option"}}, {"game", {"pause"}}, {"customs", {"game", "sccussed", "failed"}}};
    }

    // The stage display, then the cleared window over it at the chapter and stage.
    Core::FuiWindow* Clear(i32 nChapter, i32 nStage, u32 nStars, i32 nLiving = 0)
    {
        Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
        levels->m_nChapter = nChapter;
        levels->m_nStage = nStage;
        Vozurur::HeroData::getInstance()->m_nStageStars = nStars;
        Vozurur::AMode::getInstance()->m_nLivingMonsters = nLiving;
        if (!Find("game")) {
            EnterScene("customs");
            Show("game");
        }
        Core::FuiWindow* const window = Show("sccussed");
        EXPECT_EQ("sccussed", TopName());
        return window;
    }
    // Away again, as a button leaves it, so the next clear makes a new one.
    void Close()
    {
        m_pScene->HideWindow(Find("sccussed"), Utils::String());
        for (int i = 0; i < 3; ++i)
            Frame();
        ASSERT_EQ(nullptr, Find("sccussed"));
    }

    static bool Playing(Core::FuiWindow* window, const char* name)
    {
        Core::CutScene* const cutScene = window ? window->GetCutScene() : nullptr;
        Core::Animation* const animation = cutScene ? cutScene->getAnimation(Utils::String(name)) : nullptr;
        return animation && cutScene->isAnimationRunning(animation);
    }
    void ClickIn(Core::FuiWindow* window, const char* panel, const char* button)
    {
        ASSERT_TRUE(ClickNode(Vozurur::ChildOf(window->GetControl(Utils::String(panel)), button))) << button;
        Frame();
    }
    // The display's boss animation, as its window file will have it; stopped when there.
    static void GiveBossAnimation(Core::FuiWindow* display)
    {
        Core::CutScene* cutScene = display->GetCutScene();
        if (!cutScene) {
            cutScene = Core::CutScene::create();
            display->SetCutScene(cutScene);
        }
        if (Core::Animation* const old = cutScene->getAnimation(Utils::String("stage_boss"))) {
            cutScene->stopAnimation(old);
            return;
        }
        Core::CutSceneSequence* const sequence = Core::CutSceneSequence::create();
        sequence->setName(Utils::String("stage_boss"));
        sequence->setMaxFrame(6000);
        if (!cutScene->addAnimation(sequence))
            sequence->Release();
    }
    static std::vector<std::string> Buttons(const Aux::Dialog& dialog)
    {
        std::vector<std::string> buttons;
        for (const Utils::String& button : dialog.m_Buttons)
            buttons.push_back(button);
        return buttons;
    }
};

TEST_F(StageCleared, TheStarsPlayByCountAndMonstersLeft)
{
    struct Case
    {
        u32 stars;
        i32 living;
        bool star2, star3;
    };
    const Case cases[] = {{1, 0, false, false}, {2, 3, false, true}, {2, 0, true, false}, {3, 0, true, true}, {3, 4, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + " " + std::to_string(c.living));
        Core::FuiWindow* const window = Clear(1, 1, c.stars, c.living);
        EXPECT_TRUE(Playing(window, "play-star1"));
        EXPECT_EQ(c.star2, Playing(window, "play-star2"));
        EXPECT_EQ(c.star3, Playing(window, "play-star3"));
        Close();
    }
}

TEST_F(StageCleared, OpeningStopsPlayAndFadesTheMusicOut)
{
    Clear(1, 1, 1);
    EXPECT_FALSE(PlayRunning());
    ASSERT_FALSE(m_Audio.m_Music.m_Fades.empty());
    EXPECT_EQ("@0.3", m_Audio.m_Music.m_Fades.back());
}

TEST_F(StageCleared, TheBestResultIsRecordedAndTheTotalRaisedByWhatIsNew)
{
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    hero->m_nStars = 7;
    struct Case
    {
        i32 stage;
        u32 stars;
        i32 key;
        u32 total;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {2, 2, 2, 9, {"stage2:stage2-3-2"}}, // the first clear
        {2, 2, 2, 9, {}},                    // no better: nothing
        {2, 1, 2, 9, {}},
        {2, 3, 3, 10, {"stage2:stage2-3-3"}}, // better by one
        {6, 2, 2, 10, {"stage2:stage2-7-2"}}, // a boss stage adds nothing to the total
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + " " + std::to_string(c.stars));
        m_Analytics.m_Events.clear();
        Clear(1, c.stage, c.stars);
        EXPECT_EQ(c.key, Key(Vozurur::StageKey(1, c.stage).c_str()));
        EXPECT_EQ(c.total, hero->m_nStars);
        EXPECT_EQ(c.events, m_Analytics.m_Events);
        EXPECT_EQ(std::to_string(c.total), SavedValue("Stars"));
        Close();
    }
    EXPECT_EQ("3", SavedValue("s12"));
}

TEST_F(StageCleared, ADamagedNegativeKeyCountsAsNeverCleared)
{
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    hero->m_nStars = 7;
    SetKey("s14", -5);
    Clear(1, 4, 2);
    EXPECT_EQ(2, Key("s14"));
    EXPECT_EQ(9u, hero->m_nStars);
}

TEST_F(StageCleared, QuitGoesToTheTownWithoutTheKey)
{
    Vozurur::HeroData::getInstance()->m_bHasKey = true;
    Core::FuiWindow* const window = Clear(1, 1, 1);
    Click(window, "quit");
    EXPECT_FALSE(Vozurur::HeroData::getInstance()->m_bHasKey);
    EXPECT_EQ("game", SwitchedTo());
}

struct NextCase
{
    i32 stage;
    u32 starsBelowNeed; // after this clear's record; 0: exactly the stars needed
    bool restarts;
};

class StageClearedNext : public StageCleared, public ::testing::WithParamInterface<NextCase>
{
};

TEST_P(StageClearedNext, NextLeadsOnUnlessTheLastOrdinaryStageLacksTheBossStars)
{
    const NextCase& c = GetParam();
    const u32 nNeed = Vozurur::BossUnlockTable().starsNeeded(2);
    ASSERT_GT(nNeed, 3u);
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    SetKey(Vozurur::StageKey(2, c.stage).c_str(), 3); // cleared before: this clear adds nothing
    hero->m_nStars = nNeed - c.starsBelowNeed;
    hero->m_bHasKey = true;
    Core::FuiWindow* const window = Clear(2, c.stage, 1);
    ClickIn(window, "1-1", "next");
    if (c.restarts) {
        ASSERT_EQ(1u, m_Builds.m_Builds.size());
        EXPECT_EQ(StageFixtures::MapFileOf(2, 5), m_Builds.m_Builds[0].m_MapFile);
        EXPECT_EQ("game", TopName());
        EXPECT_FALSE(hero->m_bHasKey);
        EXPECT_EQ("", SwitchedTo());
    } else {
        EXPECT_TRUE(m_Builds.m_Builds.empty());
        EXPECT_TRUE(hero->m_bHasKey) << "\"next\" keeps the flag";
        EXPECT_EQ("customs", SwitchedTo());
    }
}

INSTANTIATE_TEST_SUITE_P(Gate, StageClearedNext,
                         ::testing::Values(NextCase{5, 1, true}, NextCase{5, 0, false}, NextCase{4, 3, false}));

TEST_F(StageCleared, RestartRebuildsTheStageWithoutLockHoldOrMusic)
{
    for (const i32 nStage : {3, 6}) {
        SCOPED_TRACE(nStage);
        Vozurur::Player* const hero = MakeHero();
        Vozurur::HeroData::getInstance()->m_bHasKey = true;
        m_Builds.m_Builds.clear();
        Core::FuiWindow* const window = Clear(4, nStage, 1);
        const size_t nFades = m_Audio.m_Music.m_Fades.size();
        const bool bHoldBefore = Vozurur::wd_customs_game::isHoldPending();
        Core::FuiWindow* const display = Find("game");
        GiveBossAnimation(display);
        ClickIn(window, "1-1", "restart");
        EXPECT_EQ(nStage == 6, Playing(display, "stage_boss"));
        ASSERT_EQ(1u, m_Builds.m_Builds.size());
        EXPECT_EQ(StageFixtures::MapFileOf(4, nStage), m_Builds.m_Builds[0].m_MapFile);
        EXPECT_EQ(4u, m_Builds.m_Builds[0].m_nChapter);
        EXPECT_EQ("game", TopName());
        EXPECT_FALSE(hero->isLocked());
        EXPECT_EQ(bHoldBefore, Vozurur::wd_customs_game::isHoldPending()) << "no new hold";
        EXPECT_FALSE(Vozurur::HeroData::getInstance()->m_bHasKey);
        EXPECT_EQ(nFades, m_Audio.m_Music.m_Fades.size()) << "no music";
        Frame();
        Utils::SafeRelease(m_pHero);
        Vozurur::AMode::getInstance()->m_pPlayer = nullptr;
    }
}

TEST_F(StageCleared, TheFirstStageOffersOnlyQuit)
{
    Core::FuiWindow* const window = Clear(0, 0, 1);
    EXPECT_FALSE(window->GetControl(Utils::String("1-1"))->isVisible());
    Close();
    Core::FuiWindow* const next = Clear(0, 1, 1);
    EXPECT_TRUE(next->GetControl(Utils::String("1-1"))->isVisible());
}

TEST_F(StageCleared, TheReviewPromptComesAtItsStagesWhileNotYetAccepted)
{
    struct Case
    {
        i32 chapter, stage, revive;
        bool enabled;
        bool shown;
    };
    const Case cases[] = {
        {0, 1, 0, true, true},  {3, 0, 0, true, true},  {0, 0, 0, true, false}, {0, 2, 0, true, false},
        {3, 1, 0, true, false}, {0, 1, 1, true, false}, {3, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + " " + std::to_string(c.stage) + " " + std::to_string(c.revive));
        SetKey("revive", c.revive);
        EnableReviews(c.enabled);
        const size_t nBefore = m_Dialogs.GetShown().size();
        Clear(c.chapter, c.stage, 1);
        ASSERT_EQ(nBefore + (c.shown ? 1u : 0u), m_Dialogs.GetShown().size());
        if (c.shown) {
            const Aux::Dialog& dialog = m_Dialogs.GetShown().back();
            EXPECT_EQ("Enjoying Vozurur?", std::string(dialog.m_strTitle));
            EXPECT_EQ((std::vector<std::string>{"Not now", "Rate it"}), Buttons(dialog));
            m_Dialogs.Press(dialog.m_nId, 0); // "Not now" does nothing
            EXPECT_EQ(0, Key("revive"));
        }
        Close();
    }
    EXPECT_TRUE(OpenedURLs().empty());
}

TEST_F(StageCleared, AnAcceptedReviewPaysTenReliveCoinsOnce)
{
    EnableReviews(true);
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    hero->m_nReliveCoins = 4;
    Clear(0, 1, 1);
    ASSERT_EQ(1u, OpenDialogs().size());
    m_Dialogs.Press(OpenDialogs()[0].m_nId, 1);
    EXPECT_EQ(1, Key("revive"));
    EXPECT_EQ("1", SavedValue("revive"));
    EXPECT_EQ(1u, OpenedURLs().size()) << "the store's review page";
    ASSERT_EQ(1u, OpenDialogs().size());
    const Aux::Dialog thanks = OpenDialogs()[0];
    EXPECT_EQ(std::vector<std::string>{"Rate it"}, Buttons(thanks));
    EXPECT_EQ(4u, hero->m_nReliveCoins) << "paid with the thank-you box";

    // Answered after the window has gone: the reward still comes, once.
    Close();
    m_Dialogs.Press(thanks.m_nId, 0);
    EXPECT_EQ(14u, hero->m_nReliveCoins);
    EXPECT_EQ("14", SavedValue("ReliveCoin"));
    EXPECT_TRUE(OpenDialogs().empty());
    Clear(3, 0, 1);
    EXPECT_TRUE(OpenDialogs().empty()) << "accepted once: never asked again";
}

TEST_F(StageCleared, WithoutTheFirstButtonsTextNoReviewBoxIsShown)
{
    // A language table without "reviewcancel".
    TestSupport::TempFolder folder("stage-language");
    TestSupport::DbcWriter writer({"key", "en", "fr", "es", "zh_hans"});
    writer.AddRow({"reviewtitle", "Title", "t", "t", "t"});
    writer.AddRow({"reviewtxt", "Text", "t", "t", "t"});
    writer.AddRow({"reviewok", "Yes", "o", "o", "o"});
    TestSupport::WriteFile(folder.path() + "/stage-language.dbc", writer.Bytes());
    Vfs::FileSystem::getInstance()->Mount(Vfs::FolderContainer::Create(folder.path().c_str()));
    Core::LanguagePack* const pack = Core::LanguagePack::getInstance();
    pack->SetFile(Utils::String("stage-language.dbc"));
    ASSERT_EQ(0u, pack->Load(0));

    EnableReviews(true);
    Clear(0, 1, 1);
    EXPECT_TRUE(m_Dialogs.GetShown().empty());
    EXPECT_EQ(0u, Aux::MessageBox::getInstance()->GetOpenQuestionCount());
    EXPECT_EQ("sccussed", TopName()) << "the window goes on";

    pack->SetFile(Utils::String("data/language.dbc"));
    ASSERT_EQ(0u, pack->Load(0));
}

} // namespace
