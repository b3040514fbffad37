// The shipped game played as a person plays it on a first launch: the title,
// the intro, the first stage steered by the on-screen pad (mouse presses at
// the buttons) and the keyboard, then the stage played to its end. Only SDL
// events go in.
#include <gtest/gtest.h>

#include <functional>

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/UI/core_FuiPageView.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Services/voz_PadState.h"

#include "PlayedProgram.h"

namespace {

using ShippedGame::PlayedProgram;

class FirstStage : public PlayedProgram
{
protected:
    // The stage is played for its state, not its picture.
    FirstStage() { m_nDrawnFrameInterval = 10; }

    Math::Vector2 Pad(const char* button) { return CentreOf(Window("game"), button); }

    // Holds the pad button for the frames and gives how far the hero went.
    float HoldPad(const char* button, int nFrames)
    {
        const float fFrom = HeroAt().x;
        MouseDown(Pad(button));
        Frames(nFrames);
        MouseUp(Pad(button));
        Frames(2);
        return HeroAt().x - fFrom;
    }
};

} // namespace

TEST_F(FirstStage, ThePadAndTheKeyboardSteerTheHero)
{
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheFirstStage());
    Vozurur::PadState* const pad = Vozurur::PadState::getInstance();

    // The pad: held right walks right, held left walks back; the button shows pressed while held.
    EXPECT_GT(HoldPad("bt-r", 40), 40.0f);
    EXPECT_FALSE(pad->m_bRight);
    EXPECT_LT(HoldPad("bt-l", 40), -40.0f);
    EXPECT_FALSE(pad->m_bLeft);

    // Jump leaves the ground.
    const float fGround = HeroAt().y;
    MouseDown(Pad("bt-b"));
    float fHighest = fGround;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        fHighest = std::max(fHighest, HeroAt().y);
    }
    MouseUp(Pad("bt-b"));
    EXPECT_GT(fHighest, fGround + 20.0f);
    ASSERT_TRUE(FramesUntil([&] { return HeroState() == "idle"; }, 240)) << HeroState();

    // Attack swings.
    MouseDown(Pad("bt-a"));
    EXPECT_TRUE(FramesUntil([] { return HeroState() == "attack"; }, 10));
    MouseUp(Pad("bt-a"));
    ASSERT_TRUE(FramesUntil([] { return HeroState() == "idle"; }, 240)) << HeroState();

    // The keyboard: D held with J pressed walks and swings together, which one pointer cannot do on the pad.
    KeyDown(SDL_SCANCODE_D);
    Frames(10);
    KeyDown(SDL_SCANCODE_J);
    EXPECT_TRUE(FramesUntil([] { return HeroState() == "attack"; }, 10));
    const float fSwingFrom = HeroAt().x;
    Frames(20);
    EXPECT_EQ("attack", HeroState());
    EXPECT_GT(HeroAt().x, fSwingFrom + 5.0f) << "a swing on the move goes on moving";
    KeyUp(SDL_SCANCODE_J);
    KeyUp(SDL_SCANCODE_D);
    Frames(2);
    EXPECT_FALSE(Core::iOSInput::getInstance()->IsKeyDown(Vozurur::Player::KEY_RIGHT));

    // K defeats every monster of the stage.
    ASSERT_GT(Vozurur::AMode::getInstance()->m_nLivingMonsters, 0);
    TapKey(SDL_SCANCODE_K);
    EXPECT_TRUE(FramesUntil([] { return Vozurur::AMode::getInstance()->m_nLivingMonsters == 0; }, 120));

    // The pause button opens "pause", and so does the controller's left shoulder (key 267).
    Tap(CentreOf(Window("game"), "pause"));
    EXPECT_TRUE(FramesUntil([] { return TopWindowName() == "pause"; }, 60)) << TopWindowName();
    Tap(CentreOf(Window("pause"), "back"));
    ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "game"; }, 60)) << TopWindowName();
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(PlugInController());
    ControllerButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    Frames(2);
    ControllerButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    EXPECT_TRUE(FramesUntil([] { return TopWindowName() == "pause"; }, 60)) << TopWindowName();
}

TEST_F(FirstStage, IsPlayedToItsEndByInputAlone)
{
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheFirstStage());
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();

    // The key hangs over the one-way plank near the start: under it, a jump goes
    // up through the plank to the key.
    ASSERT_TRUE(WalkTo(380.0f)) << Where();
    ASSERT_TRUE(Jump()) << Where();
    ASSERT_TRUE(FramesUntil([&] { return hero->m_bHasKey; }, 120)) << Where();

    // The tester's key clears the way; then on past the mud to the spike pit.
    TapKey(SDL_SCANCODE_K);
    ASSERT_TRUE(FramesUntil([] { return Vozurur::AMode::getInstance()->m_nLivingMonsters == 0; }, 120));
    ASSERT_TRUE(WalkTo(1300.0f)) << Where();
    // Hit points are watched every frame: loot picked up on the way may level
    // the hero up, and a new level refills them, hiding a spike's hurt from a
    // comparison of before and after.
    u32 nLastHP = hero->m_nCurrentHP;
    bool bHurt = false;
    const auto watching = [&](std::function<bool()> done) {
        return [&, done] {
            bHurt |= hero->m_nCurrentHP < nLastHP;
            nLastHP = hero->m_nCurrentHP;
            return done();
        };
    };
    // Over the pit at a run, leaving the ground just before its edge.
    KeyDown(SDL_SCANCODE_D);
    ASSERT_TRUE(FramesUntil(watching([] { return HeroAt().x >= 1380.0f; }), 120)) << Where();
    KeyDown(SDL_SCANCODE_SPACE);
    FramesUntil(watching([] { return false; }), 20);
    KeyUp(SDL_SCANCODE_SPACE);
    ASSERT_TRUE(FramesUntil(watching([] { return HeroAt().x > 1540.0f; }), 240)) << Where();
    KeyUp(SDL_SCANCODE_D);
    EXPECT_FALSE(bHurt) << "the pit was jumped";

    // At the exit door a swing takes the hero in, and the stage is cleared.
    ASSERT_TRUE(WalkTo(2100.0f)) << Where();
    TapKey(SDL_SCANCODE_J);
    ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "sccussed"; }, 600)) << Where();
    const u32 nStars = hero->m_nStageStars;
    EXPECT_GE(nStars, 2u) << "the stage's star and one for leaving no monster alive";

    // What the stage earned is in the saved game once the program has ended.
    Exit();
    Utils::Settings saved;
    saved.setFileName(LibVozurur::SETTINGS_FILE);
    ASSERT_EQ(0u, saved.Load());
    EXPECT_EQ(i32(nStars), saved.GetInt(Utils::String("s00"), 0));
    EXPECT_EQ(i32(nStars), saved.GetInt(Utils::String("Stars"), 0));
}

TEST_F(FirstStage, TheKeyTakenStaysShownOnTheDisplayAfterThePauseWindow)
{
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheFirstStage());
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    auto keyShown = [] {
        Core::Node* const key = Window("game") ? Window("game")->GetControl(Utils::String("key")) : nullptr;
        return key && key->isVisible();
    };
    EXPECT_FALSE(keyShown()) << "no key yet";
    ASSERT_TRUE(WalkTo(380.0f)) << Where();
    ASSERT_TRUE(Jump()) << Where();
    ASSERT_TRUE(FramesUntil([&] { return hero->m_bHasKey; }, 120)) << Where();
    EXPECT_TRUE(keyShown()) << "the key just taken";

    // The pause window closes the display and its "back" opens a new one.
    Tap(CentreOf(Window("game"), "pause"));
    ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "pause"; }, 60));
    Tap(CentreOf(Window("pause"), "back"));
    ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "game"; }, 60));
    Frames(10);
    EXPECT_TRUE(hero->m_bHasKey);
    EXPECT_TRUE(keyShown()) << "the key still carried after the pause window";
}

TEST_F(FirstStage, ADeathIsTakenBackWithARelieveCoinFromTheFailedWindow)
{
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheFirstStage());
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    const u32 nCoins = hero->m_nReliveCoins;
    ASSERT_GT(nCoins, 0u);

    // Into the spike pit and left there.
    ASSERT_TRUE(WalkTo(1440.0f)) << Where();
    ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "failed"; })) << Where();
    EXPECT_EQ(0u, hero->m_nCurrentHP);

    Tap(CentreOf(Window("failed"), "GoOn"));
    ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "game"; }, 120)) << Where();
    EXPECT_EQ(nCoins - 1, hero->m_nReliveCoins);
    EXPECT_GT(hero->m_nCurrentHP, 0u);
    // Revived where it fell, the hero walks on out of the pit.
    ASSERT_TRUE(WalkTo(1540.0f)) << Where();
}

TEST_F(FirstStage, ClearedItLeadsBackToTheTownAndFromThereToTheSecondStage)
{
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheFirstStage());
    // Through with the tester's key: the first stage's key, then the door.
    ASSERT_TRUE(WalkTo(380.0f)) << Where();
    ASSERT_TRUE(Jump()) << Where();
    TapKey(SDL_SCANCODE_K);
    ASSERT_TRUE(WalkTo(1300.0f)) << Where();
    KeyDown(SDL_SCANCODE_D);
    ASSERT_TRUE(FramesUntil([] { return HeroAt().x >= 1380.0f; }, 120)) << Where();
    KeyDown(SDL_SCANCODE_SPACE);
    Frames(20);
    KeyUp(SDL_SCANCODE_SPACE);
    KeyUp(SDL_SCANCODE_D);
    ASSERT_TRUE(WalkTo(2100.0f)) << Where();
    TapKey(SDL_SCANCODE_J);
    ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "sccussed"; }, 600)) << Where();

    // The very first stage offers only the way to the town; the town's
    // "Stages" button opens the stage select, and there the second stage starts.
    Frames(60);
    Tap(CentreOf(Window("sccussed"), "quit"));
    ASSERT_TRUE(FramesUntil([] { return SceneName() == "game" && TopWindowName() == "MainWindow" && Hero(); }))
        << "the town";
    Frames(60);
    Tap(CentreOf(Window("MainWindow"), "in"));
    ASSERT_TRUE(FramesUntil([] { return SceneName() == "customs" && TopWindowName() == "MainWindow"; }))
        << "the stage select";
    Frames(60);
    Core::FuiPageView* const pages = Window("MainWindow")->GetPageView(Utils::String("ChooseCustom"));
    ASSERT_NE(nullptr, pages);
    ASSERT_EQ(0, pages->GetCurrentPageIndex());
    Core::GameObject* const page = dynamic_cast<Core::GameObject*>(pages->GetItems()[0].node);
    ASSERT_NE(nullptr, page);
    Tap(CentreOf(dynamic_cast<Core::FuiControl*>(page->findNode(Utils::String("level2")))));
    ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "game" && Hero(); })) << "the second stage";
    EXPECT_EQ(1, Vozurur::LevelTable::getInstance()->m_nStage);
}
