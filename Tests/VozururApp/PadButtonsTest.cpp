// Every pad button of both shipped heads-up displays takes a press and a
// lift of the mouse (the player's finger) and holds its pad byte between.
#include <gtest/gtest.h>

#include "Vozurur/Services/voz_PadState.h"

#include "PlayedProgram.h"

namespace {

struct PadButton
{
    const char* control;
    bool Vozurur::PadState::*held;
};

const PadButton PAD_BUTTONS[] = {
    {"bt-l", &Vozurur::PadState::m_bLeft},
    {"bt-r", &Vozurur::PadState::m_bRight},
    {"bt-a", &Vozurur::PadState::m_bAttack},
    {"bt-b", &Vozurur::PadState::m_bJump},
};

class PadButtons : public ShippedGame::PlayedProgram
{
protected:
    // What is read here is the pad's state, not the picture.
    PadButtons() { m_nDrawnFrameInterval = 10; }

    void PressAndLiftEach(const char* window)
    {
        Vozurur::PadState* const pad = Vozurur::PadState::getInstance();
        for (const PadButton& button : PAD_BUTTONS) {
            SCOPED_TRACE(std::string(window) + " " + button.control);
            const Math::Vector2 at = CentreOf(Window(window), button.control);
            MouseDown(at);
            Frames(2);
            EXPECT_TRUE(pad->*button.held);
            MouseUp(at);
            Frames(2);
            EXPECT_FALSE(pad->*button.held);
            // Whatever the press started (a jump, a swing) ends before the next.
            ASSERT_TRUE(FramesUntil([] { return HeroState() == "idle"; }, 240)) << HeroState();
        }
    }
};

} // namespace

TEST_F(PadButtons, OfTheStageAndTheTownDisplaysEachHoldTheirByte)
{
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheFirstStage());
    PressAndLiftEach("game");

    // The second launch goes to the town.
    ASSERT_NO_FATAL_FAILURE(Relaunch());
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheTown());
    PressAndLiftEach("MainWindow");
}
