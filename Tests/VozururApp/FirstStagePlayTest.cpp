// The shipped game played as a person plays it on a first launch: the title,
// the intro, the first stage steered by the on-screen pad (mouse presses at
// the buttons) and the keyboard, the key's display and a death taken back.
// Only SDL events go in. The first stage fought to its end, and from there
// to the town and the second stage, is the chapter 1 case of
// PlayedMapStagesTest.
#include <gtest/gtest.h>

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
