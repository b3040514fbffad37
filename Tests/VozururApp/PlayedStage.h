#pragma once
// A stage of the shipped game played from a saved game: the test writes the
// player's progress into the saved game ("vozurur.dat" in the test's documents
// folder), starts the real program over it and plays, through SDL input
// alone, from the title through the town to the stage select, swipes to the
// chapter's page, taps the stage (or the boss), and waits until the hero
// stands and can act. Then the moves every played stage needs: walk to an x,
// jump with a hold, swing, wait, and a readable "where is the hero" for the
// failure messages.
//
//   class MyStage : public ShippedGame::PlayedStage {};
//   TEST_F(MyStage, ...)
//   {
//       SavedGame game = SavedGame::ChaptersCleared(2); // chapters 1 and 2 done
//       game.nLevel = 9;
//       ASSERT_NO_FATAL_FAILURE(PlayStage(game, 2, 0)); // chapter 3, stage 1
//       ASSERT_TRUE(WalkTo(400.0f)) << Where();
//   }
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/UI/core_FuiPageView.h"
#include "Engine/UI/core_FuiView.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Services/voz_LevelTable.h"

#include "PlayedProgram.h"

namespace ShippedGame {

// Chapters and stages as the saved game counts them: from 0; stage 6 is the boss.
const int CHAPTERS = 7;
const int STAGES = 6;
const int BOSS_STAGE = 6;
// Boss keys: locked, open, beaten.
const int BOSS_LOCKED = 0;
const int BOSS_OPEN = 1;
const int BOSS_BEATEN = 2;

// A player's progress, as the saved game stores it.
struct SavedGame
{
    u32 nLevel = 0;        // "PlayerLevel": the level's index, shown as nLevel + 1
    u32 nExp = 0;          // "CurrentExp": towards the next level
    u32 nGolds = 0;        // "Golds"
    u32 nReliveCoins = 5;  // "ReliveCoin"
    u32 nWeapon = 1;       // "arm": shop item id (1 is the first sword)
    u32 nArmor = 0;        // "armor", "shoes", "ring", "necklace": shop item ids, 0 none
    u32 nShoes = 0;
    u32 nRing = 0;
    u32 nNecklace = 0;
    bool bNormal = true;   // "normal": false plays the nightmare tables
    u32 nCurrentPage = 0;  // "currentpage": the stage select's page last shown
    // "s<chapter><stage>": stars 1-3 of a cleared stage, or a boss key (stage 6).
    std::map<std::string, int> stageKeys;

    static std::string StageKey(int nChapter, int nStage)
    {
        return "s" + std::to_string(nChapter) + std::to_string(nStage);
    }
    int Stage(int nChapter, int nStage) const
    {
        const auto it = stageKeys.find(StageKey(nChapter, nStage));
        return it == stageKeys.end() ? 0 : it->second;
    }
    SavedGame& SetStage(int nChapter, int nStage, int nValue)
    {
        stageKeys[StageKey(nChapter, nStage)] = nValue;
        return *this;
    }
    // "Stars": the total of the stage keys' stars (boss keys are no stars).
    u32 Stars() const
    {
        u32 nStars = 0;
        for (int c = 0; c < CHAPTERS; ++c)
            for (int k = 0; k < STAGES; ++k)
                nStars += u32(Stage(c, k));
        return nStars;
    }
    // The first nChapters chapters played through: every stage with the stars,
    // every boss beaten, the stage select last on the next chapter.
    static SavedGame ChaptersCleared(int nChapters, int nStars = 3)
    {
        SavedGame game;
        for (int c = 0; c < nChapters && c < CHAPTERS; ++c) {
            for (int k = 0; k < STAGES; ++k)
                game.SetStage(c, k, nStars);
            game.SetStage(c, BOSS_STAGE, BOSS_BEATEN);
        }
        game.nCurrentPage = u32(std::min(nChapters, CHAPTERS - 1));
        return game;
    }

    // Into the saved game of the test's documents folder, as the game saves it.
    void Write() const
    {
        Utils::Settings settings;
        settings.setFileName(LibVozurur::SETTINGS_FILE);
        const std::pair<const char*, u32> values[] = {
            {"PlayerLevel", nLevel}, {"CurrentExp", nExp},   {"CurrentHP", 0},   {"Golds", nGolds},
            {"Stars", Stars()},      {"ReliveCoin", nReliveCoins}, {"arm", nWeapon}, {"armor", nArmor},
            {"shoes", nShoes},       {"ring", nRing},        {"necklace", nNecklace},
        };
        for (const auto& value : values)
            settings.SetInt64(Utils::String(value.first), i64(value.second));
        // What is worn was bought.
        for (const u32 item : {nWeapon, nArmor, nShoes, nRing, nNecklace})
            if (item != 0)
                settings.SetInt(Utils::String::Format("w%u", item), 1);
        settings.SetBool(Utils::String("normal"), bNormal);
        settings.SetBool(Utils::String("first"), false);
        settings.SetInt64(Utils::String("currentpage"), i64(nCurrentPage));
        for (const auto& key : stageKeys)
            settings.SetInt(Utils::String(key.first.c_str()), key.second);
        ASSERT_EQ(0u, settings.Save());
    }
};

// The saved game as the program left it, read back after it ended.
inline int SavedInt(const char* key, int nDefault = 0)
{
    Utils::Settings saved;
    saved.setFileName(LibVozurur::SETTINGS_FILE);
    EXPECT_EQ(0u, saved.Load()) << "no saved game";
    return saved.GetInt(Utils::String(key), nDefault);
}

inline bool SavedBool(const char* key, bool bDefault)
{
    Utils::Settings saved;
    saved.setFileName(LibVozurur::SETTINGS_FILE);
    EXPECT_EQ(0u, saved.Load()) << "no saved game";
    return saved.GetBool(Utils::String(key), bDefault);
}

class PlayedStage : public PlayedProgram
{
protected:
    // A stage played looks at the game's state, not at its picture.
    PlayedStage() { m_nDrawnFrameInterval = 10; }

    // The program starts when the test has written its saved game.
    void SetUp() override { SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0"); }

    // The saved game written, the program started over it, and the stage
    // (chapter and stage from 0; BOSS_STAGE for the boss) started from the
    // stage select; back when the hero stands and can act.
    void PlayStage(const SavedGame& game, int nChapter, int nStage)
    {
        ASSERT_NO_FATAL_FAILURE(game.Write());
        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_NO_FATAL_FAILURE(PlayIntoTheTown());
        ASSERT_NO_FATAL_FAILURE(OpenTheStageSelect());
        ASSERT_NO_FATAL_FAILURE(StartStage(nChapter, nStage));
    }

    // From the town: its "Stages" button, and the stage select up.
    void OpenTheStageSelect()
    {
        Tap(CentreOf(Window("MainWindow"), "in"));
        ASSERT_TRUE(FramesUntil([] { return SceneName() == "customs" && StageSelect(); })) << "the stage select";
        // The window's show (and a nightmare look pushed over it) settles.
        Frames(60);
        ASSERT_NE(nullptr, StageSelect()) << "top window \"" << TopWindowName() << "\"";
    }

    // The stage select on top: "MainWindow", or "hard" in nightmare.
    static Core::FuiWindow* StageSelect()
    {
        const std::string top = TopWindowName();
        return top == "MainWindow" || top == "hard" ? Window(top.c_str()) : nullptr;
    }
    static Core::FuiPageView* Pages()
    {
        Core::FuiWindow* const window = StageSelect();
        return window ? window->GetPageView(Utils::String("ChooseCustom")) : nullptr;
    }
    // A node of the chapter's page: "level1" .. "level6", "boss".
    static Core::FuiControl* PageButton(int nChapter, const char* name)
    {
        Core::FuiPageView* const pages = Pages();
        if (!pages || nChapter < 0 || size_t(nChapter) >= pages->GetItems().size())
            return nullptr;
        Core::GameObject* const page = dynamic_cast<Core::GameObject*>(pages->GetItems()[size_t(nChapter)].node);
        return page ? dynamic_cast<Core::FuiControl*>(page->findNode(Utils::String(name))) : nullptr;
    }

    // A finger dragged across the page view, from the right to the left (a
    // negative nDirection) or back, and lifted: along the chapter's title, above
    // the stage buttons, which would take a touch that begins on them.
    void Swipe(int nDirection)
    {
        Core::FuiPageView* const pages = Pages();
        ASSERT_NE(nullptr, pages);
        const Math::Vector2 centre = CentreOf(pages);
        const float fReach = 300.0f;
        const float fFrom = centre.x + (nDirection < 0 ? fReach : -fReach);
        const float fStep = (nDirection < 0 ? -2.0f : 2.0f) * fReach / 12.0f;
        Math::Vector2 at(fFrom, centre.y - 190.0f);
        MouseDown(at);
        Frames(2);
        for (int i = 0; i < 12; ++i) {
            at.x += fStep * 0.5f;
            MouseMove(at);
            Frames(1);
        }
        MouseUp(at);
        Frames(2);
        ASSERT_TRUE(FramesUntil([] { return Pages() && !Pages()->IsSliding(); }, 120)) << "the pages slide on";
    }

    // Swipes until the chapter's page is shown.
    void SwipeToChapter(int nChapter)
    {
        for (int i = 0; i < CHAPTERS + 1; ++i) {
            Core::FuiPageView* const pages = Pages();
            ASSERT_NE(nullptr, pages);
            const int nShown = pages->GetCurrentPageIndex();
            if (nShown == nChapter)
                return;
            ASSERT_NO_FATAL_FAILURE(Swipe(nChapter > nShown ? -1 : 1));
            ASSERT_NE(nShown, Pages()->GetCurrentPageIndex())
                << "a swipe from page " << nShown << " towards page " << nChapter << " did not move (swipes reach page "
                << Pages()->m_nMaxPage << ")";
        }
        FAIL() << "page " << nChapter << " not reached";
    }

    // On the stage select: to the chapter's page, a tap on the stage (or the
    // boss), and the stage's hero standing and free to act.
    void StartStage(int nChapter, int nStage)
    {
        ASSERT_NO_FATAL_FAILURE(SwipeToChapter(nChapter));
        Frames(10);
        const std::string button = nStage == BOSS_STAGE ? std::string("boss") : "level" + std::to_string(nStage + 1);
        Core::FuiControl* const control = PageButton(nChapter, button.c_str());
        ASSERT_NE(nullptr, control) << button;
        Tap(CentreOf(control));
        ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "game" && Hero(); }))
            << "the stage did not start from \"" << button << "\" of page " << nChapter << "; top window \""
            << TopWindowName() << "\"";
        const Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
        ASSERT_EQ(nChapter, levels->m_nChapter);
        ASSERT_EQ(nStage, levels->m_nStage);
        ASSERT_NO_FATAL_FAILURE(WaitUntilTheHeroCanAct());
    }

    // Until the hero can act (CanAct).
    void WaitUntilTheHeroCanAct()
    {
        ASSERT_TRUE(FramesUntil([] { return CanAct(); }, 600)) << Where();
        Frames(10);
    }

    static bool Cleared() { return TopWindowName() == "sccussed"; }
    // A button of the stage-cleared window: "quit" (to the town), or "next"
    // and "restart" of its panel "1-1".
    void TapClearedButton(const char* button)
    {
        Core::FuiWindow* const window = Window("sccussed");
        ASSERT_NE(nullptr, window) << "no stage-cleared window";
        Core::Node* node = window->GetControl(Utils::String(button));
        // A view keeps the controls under it in its content node.
        if (!node)
            if (const Core::FuiView* const panel = window->GetControlOf<Core::FuiView>(Utils::String("1-1")))
                node = panel->GetContentChild(Utils::String(button));
        const Core::FuiControl* const control = dynamic_cast<Core::FuiControl*>(node);
        ASSERT_NE(nullptr, control) << button;
        Tap(CentreOf(control));
    }
};

} // namespace ShippedGame
