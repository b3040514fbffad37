// The on-screen pad of both heads-up displays: fingers pressing, sliding
// across and lifting off the four buttons, the pad bytes and the hero's
// swing and jump at the end of the frame, the buttons' looks, touches under a
// covering window, the saved layout, and presses whose window closed first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../HeroCalls.h"
#include "Engine/UI/core_FuiButton.h"
#include "Engine/UI/core_FuiSimpleButton.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "Vozurur/Services/voz_PadState.h"
#include "Vozurur/Windows/voz_OnScreenPad.h"
#include "Vozurur/Windows/voz_wd_customs_game.h"
#include "Vozurur/Windows/voz_wd_game_MainWindow.h"
#include "WindowFixture.h"

namespace {

using WindowFixtures::FileControl;
using WindowFixtures::Kind;

// The four bytes as "l r a j" flags, for readable comparisons.
std::string Bytes()
{
    const Vozurur::PadState* const pad = Vozurur::PadState::getInstance();
    std::string text;
    text += pad->m_bLeft ? 'L' : '-';
    text += pad->m_bRight ? 'R' : '-';
    text += pad->m_bAttack ? 'A' : '-';
    text += pad->m_bJump ? 'J' : '-';
    return text;
}

// Which display a case runs on: the stage's over the stage select, or the
// town's, which is its scene's main window.
struct Display
{
    const char* m_Scene;
    const char* m_Window;
};
const Display STAGE = {"customs", "game"};
const Display TOWN = {"game", "MainWindow"};

class OnScreenPad : public WindowFixtures::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_pHero = Vozurur::Player::Create();
        Vozurur::AMode::getInstance()->m_pPlayer = m_pHero;
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        Vozurur::AMode::getInstance()->m_pPlayer = nullptr;
        m_pHero->Release();
    }

    // The display up and on top of its scene.
    Core::FuiWindow* OpenDisplay(const Display& display)
    {
        OpenScene(display.m_Scene);
        if (std::string(display.m_Window) != Core::FuiWindow::MAIN_WINDOW) {
            m_pScene->PushWindow(Utils::String(display.m_Window));
            Frame();
        }
        Core::FuiWindow* const window = Window(display.m_Window);
        EXPECT_NE(nullptr, window);
        EXPECT_EQ(display.m_Window, TopName());
        return window;
    }

    // The look a button shows: its background's colour against its state colours.
    static std::string Look(Core::FuiWindow* window, const char* name)
    {
        auto* const button = window ? window->GetControlOf<Core::FuiSimpleButton>(Utils::String(name)) : nullptr;
        if (!button || !button->GetBackground())
            return "(no button)";
        const Math::ColourValue shown = button->GetBackground()->getColor();
        if (shown == button->GetStateColor(Core::FuiButton::STATE_PRESSED))
            return "pressed";
        if (shown == button->GetStateColor(Core::FuiButton::STATE_NORMAL))
            return "normal";
        return "other";
    }

    // A point on no button.
    static Math::Vector2 Away() { return Math::Vector2(160.0f, 250.0f); }

    GameFixtures::HeroCalls m_Calls;
    Vozurur::Player* m_pHero = nullptr;
};

TEST_F(OnScreenPad, AFingerSlidFromLeftOntoRightLetsLeftGoAndPressesRight)
{
    for (const Display& display : {STAGE, TOWN}) {
        SCOPED_TRACE(display.m_Scene);
        Core::FuiWindow* const pad = OpenDisplay(display);
        TouchDown(PointOn(pad, "bt-l"));
        Frame();
        EXPECT_EQ("L---", Bytes());
        EXPECT_EQ("pressed", Look(pad, "bt-l"));

        TouchMove(Math::Vector2((PointOn(pad, "bt-l").x + PointOn(pad, "bt-r").x) / 2.0f, PointOn(pad, "bt-l").y));
        TouchMove(PointOn(pad, "bt-r"));
        EXPECT_EQ("L---", Bytes()) << "the bytes change at the end of the frame";
        Frame();
        EXPECT_EQ("-R--", Bytes());
        EXPECT_EQ("normal", Look(pad, "bt-l"));
        EXPECT_EQ("pressed", Look(pad, "bt-r"));

        TouchUp(PointOn(pad, "bt-r"));
        Frame();
        EXPECT_EQ("----", Bytes());
        EXPECT_EQ("normal", Look(pad, "bt-r"));
    }
}

TEST_F(OnScreenPad, AFingerFromOutsideSlidOnPressesAndSlidOffLetsGoOnce)
{
    Core::FuiWindow* const pad = OpenDisplay(STAGE);
    TouchDown(Away());
    TouchMove(PointOn(pad, "bt-b"));
    Frame();
    EXPECT_EQ("---J", Bytes());
    EXPECT_EQ(1, m_Calls.m_nJumps);
    EXPECT_EQ(m_pHero, m_Calls.m_pLastHero);

    TouchMove(Away());
    Frame();
    EXPECT_EQ("----", Bytes());
    EXPECT_EQ("normal", Look(pad, "bt-b"));
    TouchUp(Away());
    Frame();
    EXPECT_EQ("----", Bytes());
    EXPECT_EQ(1, m_Calls.m_nJumps);
}

TEST_F(OnScreenPad, TwoFingersHoldTwoButtonsAndLiftingOneReleasesOnlyIt)
{
    Core::FuiWindow* const pad = OpenDisplay(STAGE);
    TouchDown(PointOn(pad, "bt-r"), 1);
    TouchDown(PointOn(pad, "bt-a"), 2);
    Frame();
    EXPECT_EQ("-RA-", Bytes());
    EXPECT_EQ(1, m_Calls.m_nAttacks);

    TouchUp(PointOn(pad, "bt-a"), 2);
    Frame();
    EXPECT_EQ("-R--", Bytes());
    EXPECT_EQ("pressed", Look(pad, "bt-r"));
    EXPECT_EQ("normal", Look(pad, "bt-a"));
    TouchUp(PointOn(pad, "bt-r"), 1);
    Frame();
    EXPECT_EQ("----", Bytes());
}

TEST_F(OnScreenPad, EachPressOfAttackOrJumpActsOnceAndHoldingKeepsOnlyTheByte)
{
    struct Case
    {
        const char* button;
        int attacks;
        int jumps;
        const char* held;
    };
    const Case cases[] = {{"bt-a", 3, 0, "--A-"}, {"bt-b", 0, 3, "---J"}, {"bt-l", 0, 0, "L---"}};
    Core::FuiWindow* const pad = OpenDisplay(STAGE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        m_Calls.m_nAttacks = m_Calls.m_nJumps = 0;
        for (int i = 0; i < 3; ++i) {
            Tap(pad, c.button);
            Frame();
        }
        EXPECT_EQ("----", Bytes());
        TouchDown(PointOn(pad, c.button));
        Frames(30);
        EXPECT_EQ(c.held, Bytes());
        EXPECT_EQ(c.attacks + (c.attacks ? 1 : 0), m_Calls.m_nAttacks) << "a held button acts only when pressed";
        EXPECT_EQ(c.jumps + (c.jumps ? 1 : 0), m_Calls.m_nJumps);
        TouchUp(PointOn(pad, c.button));
        Frame();
    }
}

TEST_F(OnScreenPad, APressWithoutAHeroOnlySetsTheByte)
{
    Vozurur::AMode::getInstance()->m_pPlayer = nullptr;
    Core::FuiWindow* const pad = OpenDisplay(STAGE);
    TouchDown(PointOn(pad, "bt-a"), 1);
    TouchDown(PointOn(pad, "bt-b"), 2);
    Frame();
    EXPECT_EQ("--AJ", Bytes());
    EXPECT_EQ(0, m_Calls.m_nAttacks);
    EXPECT_EQ(0, m_Calls.m_nJumps);
}

TEST_F(OnScreenPad, ACancelledTouchReleasesItsButton)
{
    Core::FuiWindow* const pad = OpenDisplay(TOWN);
    TouchDown(PointOn(pad, "bt-l"));
    Frame();
    EXPECT_EQ("L---", Bytes());
    TouchCancel(PointOn(pad, "bt-l"));
    Frame();
    EXPECT_EQ("----", Bytes());
    EXPECT_EQ("normal", Look(pad, "bt-l"));
}

TEST_F(OnScreenPad, TouchesUnderAnotherWindowAreIgnoredAndOnlyTheStageLetsHeldButtonsGo)
{
    struct Case
    {
        Display display;
        const char* over;
        const char* heldAfter; // the button held when the window opened
    };
    const Case cases[] = {{STAGE, "pause", "----"}, {TOWN, "state", "-R--"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display.m_Scene);
        Core::FuiWindow* const pad = OpenDisplay(c.display);
        const Math::Vector2 right = PointOn(pad, "bt-r");
        const Math::Vector2 attack = PointOn(pad, "bt-a");
        TouchDown(right, 1);
        Frame();
        ASSERT_EQ("-R--", Bytes());

        m_pScene->ShowWindow(Utils::String(c.over));
        Frame();
        ASSERT_EQ(c.over, TopName());
        Frame();
        EXPECT_EQ(c.heldAfter, Bytes());
        if (std::string(c.heldAfter) == "----") {
            EXPECT_EQ("normal", Look(pad, "bt-r"));
        }
        TouchDown(attack, 2);
        TouchUp(right, 1);
        Frame();
        EXPECT_EQ(c.heldAfter, Bytes()) << "the pad takes no touch while covered";
        EXPECT_EQ(0, m_Calls.m_nAttacks);
        TouchUp(attack, 2);
        Frame();
        Vozurur::PadState::getInstance()->reset();
    }
}

TEST_F(OnScreenPad, APressWhoseWindowClosedBeforeTheFrameEndedIsDropped)
{
    // The pause key closes the stage display in the batch that brought the press.
    Core::FuiWindow* const pad = OpenDisplay(STAGE);
    TouchDown(PointOn(pad, "bt-a"));
    m_pScene->PushWindow(Utils::String("pause"));
    Frame();
    Frame();
    EXPECT_EQ(nullptr, Window("game")) << "the display closed";
    EXPECT_EQ("----", Bytes());
    EXPECT_EQ(0, m_Calls.m_nAttacks);
}

TEST_F(OnScreenPad, APressWhoseWindowWasTakenOutAtOnceIsDropped)
{
    Core::FuiWindow* const pad = OpenDisplay(STAGE);
    TouchDown(PointOn(pad, "bt-b"));
    m_pScene->RemoveWindow(pad);
    Frame();
    EXPECT_EQ("----", Bytes());
    EXPECT_EQ(0, m_Calls.m_nJumps);
}

TEST_F(OnScreenPad, TheSavedLayoutPlacesButtonsWhoseXIsNotZero)
{
    struct Case
    {
        const char* xKey;
        const char* yKey;
        i32 x;
        i32 y;
        const char* button;
        bool moved;
    };
    const Case cases[] = {
        {"lx", "ly", 0, 50, "bt-l", false},  {"lx", "ly", 120, 40, "bt-l", true},
        {"rx", "ry", 200, 300, "bt-r", true}, {"ax", "ay", -30, 7, "bt-a", true},
        {"bx", "by", 0, 0, "bt-b", false},
    };
    for (const Display& display : {STAGE, TOWN}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(display.m_Scene) + " " + c.xKey + "=" + std::to_string(c.x));
            Utils::Settings* const settings = Vozurur::GameSettings();
            settings->SetInt(Utils::String(c.xKey), c.x);
            settings->SetInt(Utils::String(c.yKey), c.y);
            Core::FuiWindow* const pad = OpenDisplay(display);
            Core::Node* const button = pad->GetControl(Utils::String(c.button));
            ASSERT_NE(nullptr, button);
            // The file's positions are those of the fixture's heads-up displays.
            const FileControl* file = nullptr;
            const WindowFixtures::FileControls controls = WindowFixtures::DefaultControls(display.m_Scene, display.m_Window);
            for (const FileControl& control : controls)
                if (control.m_Name == c.button)
                    file = &control;
            ASSERT_NE(nullptr, file);
            const Math::Vector3 expected = c.moved ? Math::Vector3(float(c.x), float(c.y), 0.0f)
                                                   : Math::Vector3(file->m_fX, file->m_fY, 0.0f);
            EXPECT_EQ(expected.x, button->getPosition().x);
            EXPECT_EQ(expected.y, button->getPosition().y);
            EXPECT_EQ(0.0f, button->getPosition().z);
            settings->SetInt(Utils::String(c.xKey), 0);
            settings->SetInt(Utils::String(c.yKey), 0);
        }
    }
}

TEST_F(OnScreenPad, AMovedButtonTakesTouchesWhereItNowIs)
{
    Vozurur::GameSettings()->SetInt(Utils::String("lx"), 160);
    Vozurur::GameSettings()->SetInt(Utils::String("ly"), 200);
    Core::FuiWindow* const pad = OpenDisplay(STAGE);
    TouchDown(Math::Vector2(15.0f, 15.0f)); // where the file put it
    Frame();
    EXPECT_EQ("----", Bytes());
    TouchUp(Math::Vector2(15.0f, 15.0f));
    TouchDown(Math::Vector2(165.0f, 205.0f)); // a button is placed by its middle
    Frame();
    EXPECT_EQ("L---", Bytes());
    EXPECT_EQ(160.0f, PointOn(pad, "bt-l").x) << "its screen rectangle followed";
}

TEST_F(OnScreenPad, AButtonThatIsNoButtonOrLacksItsResponderTakesNoTouches)
{
    SetWindowControls("customs", "game", {{"bt-l", Kind::View, 10.0f, 10.0f}, {"bt-r", Kind::Label, 80.0f, 10.0f}});
    TestSupport::LogCapture log;
    Core::FuiWindow* const pad = OpenDisplay(STAGE);
    // The window file's fault is told as the display is made, once.
    EXPECT_TRUE(log.has("Window \"game\": pad buttons without a responder take no touches: bt-l."));
    int nReports = 0;
    for (const std::string& line : log.lines())
        nReports += line.find("without a responder") != std::string::npos;
    EXPECT_EQ(1, nReports);
    TouchDown(PointOn(pad, "bt-l"), 1);
    TouchDown(Math::Vector2(100.0f, 30.0f), 2);
    Frame();
    EXPECT_EQ("----", Bytes());
}

} // namespace
