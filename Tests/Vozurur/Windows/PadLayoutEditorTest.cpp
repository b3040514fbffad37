// The pad layout editor: buttons follow touch 0 while dragged, "reset" puts
// them back, "set" saves the truncated layout, lets go of the pad, moves the
// town's buttons at once and closes; the displays place their buttons by it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "Vozurur/Windows/voz_PadLayout.h"
#include "Vozurur/Windows/voz_wd_control.h"

namespace {

using WindowFixtures::Control;

const char* const KEYS[] = {"lx", "ly", "rx", "ry", "ax", "ay", "bx", "by"};

class PadLayoutEditor : public HudFixtures::HudTest
{
protected:
    // File positions of the buttons, the same in every window here.
    static std::vector<Control> PadControls()
    {
        return {{"bt-l", 10.5f, 20.25f}, {"bt-r", 80.0f, 20.0f}, {"bt-a", 190.0f, 30.0f}, {"bt-b", 250.0f, 30.0f}};
    }
    Core::FuiWindow* OpenEditor(const char* scene)
    {
        std::vector<Control> controls = PadControls();
        controls.push_back({"reset", 100.0f, 300.0f});
        controls.push_back({"set", 200.0f, 300.0f});
        return OpenWindow(scene, "setcontrol", controls);
    }
    Vozurur::wd_control* Editor() const
    {
        Core::FuiWindow* const window = m_pScene->FindWindow(Utils::String("setcontrol"));
        return window ? dynamic_cast<Vozurur::wd_control*>(window->GetDelegate()) : nullptr;
    }
    // A finger down on the button, moved to the point (engine units), lifted there.
    void Drag(Core::FuiWindow* window, const char* button, float x, float y)
    {
        const Math::Vector2 from = PointOn(window, button);
        m_Input.GetView()->TouchBegan(1, from.x, VIEW_HEIGHT - from.y);
        m_Input.GetView()->TouchMoved(1, x, VIEW_HEIGHT - y);
        m_Input.GetView()->TouchEnded(1, x, VIEW_HEIGHT - y);
        Frame();
    }
    static Math::Vector3 PositionOf(Core::FuiWindow* window, const char* control)
    {
        const Core::Node* const node = window->GetControl(Utils::String(control));
        return node ? node->getPosition() : Math::Vector3(-1.0f, -1.0f, -1.0f);
    }
    static std::vector<i32> SavedLayout()
    {
        Utils::Settings saved;
        saved.setFileName(Utils::String("settings.dat"));
        saved.Load();
        std::vector<i32> values;
        for (const char* key : KEYS)
            values.push_back(saved.HasKey(Utils::String(key)) ? saved.GetInt(Utils::String(key), 0) : -999);
        return values;
    }
};

TEST_F(PadLayoutEditor, WithNoSavedLayoutResetSendsNothingAndSetSavesTheFilePositions)
{
    Vozurur::PadState* const pad = Vozurur::PadState::getInstance();
    pad->m_bRight = pad->m_bAttack = true; // held before the editor opened
    Core::FuiWindow* const window = OpenEditor("main");
    EXPECT_TRUE(Editor()->isAtDefault());
    EXPECT_FALSE(Editor()->isLayoutChanged());
    for (const char* button : {"bt-l", "bt-r", "bt-a", "bt-b"})
        EXPECT_TRUE(window->GetControlOf<Core::FuiControl>(Utils::String(button))->IsEnabled()) << button;

    Tap(window, "reset");
    Frame();
    EXPECT_EQ(std::vector<std::string>{"set-controls:in"}, m_Analytics.m_Events);
    Tap(window, "set");
    Frame();
    EXPECT_EQ(std::vector<std::string>{"set-controls:in"}, m_Analytics.m_Events) << "nothing changed";
    EXPECT_EQ((std::vector<i32>{10, 20, 80, 20, 190, 30, 250, 30}), SavedLayout()) << "truncated";
    EXPECT_FALSE(pad->m_bLeft || pad->m_bRight || pad->m_bJump || pad->m_bAttack);
    Frame();
    EXPECT_EQ(nullptr, m_pScene->FindWindow(Utils::String("setcontrol"))) << "closed";
}

TEST_F(PadLayoutEditor, ADraggedButtonFollowsTouchZeroAndResetPutsItBack)
{
    Core::FuiWindow* const window = OpenEditor("main");
    Drag(window, "bt-a", 123.0f, 45.0f);
    EXPECT_EQ(Math::Vector3(123.0f, 45.0f, 0.0f), PositionOf(window, "bt-a"));
    EXPECT_FALSE(Editor()->isAtDefault());
    EXPECT_TRUE(Editor()->isLayoutChanged());

    Tap(window, "reset");
    Frame();
    EXPECT_EQ(Math::Vector3(190.0f, 30.0f, 0.0f), PositionOf(window, "bt-a"));
    EXPECT_TRUE(Editor()->isAtDefault());
    Tap(window, "set");
    Frame();
    EXPECT_EQ((std::vector<std::string>{"set-controls:in", "set-controls:reset", "set-controls:set"}),
              m_Analytics.m_Events)
        << "a put-back layout counts as changed";
}

TEST_F(PadLayoutEditor, AButtonSavedNearXZeroComesBackAtItsFilePosition)
{
    Core::FuiWindow* const window = OpenEditor("main");
    Drag(window, "bt-l", 0.6f, 200.0f);
    Drag(window, "bt-b", 300.7f, -12.9f); // partly off the screen: not limited
    Tap(window, "set");
    Frame();
    Frame();
    EXPECT_EQ((std::vector<i32>{0, 200, 80, 20, 190, 30, 300, -12}), SavedLayout());

    Core::FuiWindow* const again = OpenEditor("main");
    EXPECT_EQ(Math::Vector3(10.5f, 20.25f, 0.0f), PositionOf(again, "bt-l")) << "x 0 means no saved position";
    EXPECT_EQ(Math::Vector3(300.0f, -12.0f, 0.0f), PositionOf(again, "bt-b"));
    EXPECT_FALSE(Editor()->isAtDefault());
}

TEST_F(PadLayoutEditor, SavingInTheTownMovesItsButtonsAtOnceAndTheStageOnlyWhenMadeAgain)
{
    m_pScene->SetName(Utils::String("game"));
    Core::FuiWindow* const town = OpenWindow("game", "MainWindow", PadControls());
    Core::FuiWindow* const editor = OpenEditor("game");
    Drag(editor, "bt-r", 150.0f, 100.0f);
    Tap(editor, "set");
    Frame();
    EXPECT_EQ(Math::Vector3(150.0f, 100.0f, 0.0f), PositionOf(town, "bt-r"));
    EXPECT_EQ(Math::Vector3(10.0f, 20.0f, 0.0f), PositionOf(town, "bt-l")) << "every button saved, truncated";
    Frame();
    m_pScene->RemoveWindow(town);
    Frame();

    m_pScene->SetName(Utils::String("customs"));
    Core::FuiWindow* const stage = OpenWindow("customs", "game", PadControls());
    Core::FuiWindow* const stageEditor = OpenEditor("customs");
    Drag(stageEditor, "bt-b", 40.0f, 60.0f);
    Tap(stageEditor, "set");
    Frame();
    EXPECT_EQ(Math::Vector3(250.0f, 30.0f, 0.0f), PositionOf(stage, "bt-b")) << "until it is made again";
    EXPECT_EQ(Math::Vector3(150.0f, 100.0f, 0.0f), PositionOf(stage, "bt-r")) << "placed when it was made";
    Frame();
    m_pScene->HideWindow(stage, Utils::String());
    Frame();
    Core::FuiWindow* const remade = OpenWindow("customs", "game", PadControls());
    EXPECT_EQ(Math::Vector3(40.0f, 60.0f, 0.0f), PositionOf(remade, "bt-b"));
}

TEST_F(PadLayoutEditor, TheDisplaysReadAYOnlyWithItsX)
{
    Utils::Settings* const settings = Core::__PTR_GLOBAL->pSettings;
    settings->SetInt(Utils::String("lx"), 0);
    settings->SetInt(Utils::String("ly"), 50);
    settings->SetInt(Utils::String("ax"), 120);
    settings->SetInt(Utils::String("ay"), 40);
    Core::FuiWindow* const stage = OpenWindow("customs", "game", PadControls());
    EXPECT_EQ(Math::Vector3(10.5f, 20.25f, 0.0f), PositionOf(stage, "bt-l"));
    EXPECT_EQ(Math::Vector3(120.0f, 40.0f, 0.0f), PositionOf(stage, "bt-a"));
    EXPECT_EQ(Math::Vector3(80.0f, 20.0f, 0.0f), PositionOf(stage, "bt-r")) << "no key";
}

} // namespace
