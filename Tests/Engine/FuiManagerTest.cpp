#include <gtest/gtest.h>

#include "Engine/Classes/core_EngineClass.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_FuiView.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "UIFixtures.h"
#include "ViewContentScope.h"
#include "WindowFixtures.h"

using Core::FuiManager;
using Core::FuiResponder;
using Core::FuiView;
using Core::FuiWindow;
using UIFixtures::Call;

std::vector<std::string>* WindowFixtures::RecordingController::s_pHooks = nullptr;

namespace {

const Utils::String NO_SEQUENCE;

class Manager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Core::RegisterEngineClasses();
        Handlers()->Dispatch(); // whatever an earlier test left
        m_pManager = FuiManager::Create();
        m_pForward = new WindowFixtures::ManagerListener(m_pManager);
        m_Input.device().RegisterListener(m_pForward);
        WindowFixtures::RecordingController::s_pHooks = &m_Hooks;
    }
    void TearDown() override
    {
        m_Input.device().UnregisterListener(m_pForward);
        delete m_pForward;
        m_pManager->Release();
        Handlers()->Dispatch();
        WindowFixtures::RecordingController::s_pHooks = nullptr;
    }

    static Core::HandlersMgr* Handlers() { return Core::HandlersMgr::getInstance(); }

    // A window of that size under the manager with one layer holding a view
    // of the same size named "<name>.view", whose touch-down callback records.
    FuiWindow* AddWindow(const char* name, float width, float height)
    {
        FuiWindow* const window = FuiWindow::Create(Utils::String(name), Utils::Dim<float>(width, height));
        window->AddLayer(Core::FuiWindowLayer::Create(Utils::String("layer")), Core::FuiWindowLayer::NO_INDEX);
        FuiView* const view = FuiView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(width, height),
                                              Utils::String(std::string(name) + ".view"));
        window->AddToLayer(view, 0);
        FuiResponder::SetCallback(view, FuiResponder::CB_TOUCH_DOWN, UIFixtures::MakeRecorder(&m_Calls));
        window->setVisible(false);
        m_pManager->AddWindow(window);
        return window;
    }

    // A tap at engine units (the view is 320 x 480 points at scale 1).
    void Tap(float x, float y)
    {
        m_Input.view().TouchBegan(1, x, 480.0f - y);
        m_Input.view().TouchEnded(1, x, 480.0f - y);
    }

    UIFixtures::ViewContentScope m_Content;
    UIFixtures::ScreenScaleScope m_Scale{1.0f};
    UIFixtures::InputScope m_Input;
    FuiManager* m_pManager = nullptr;
    WindowFixtures::ManagerListener* m_pForward = nullptr;
    std::vector<Call> m_Calls;
    std::vector<std::string> m_Hooks;
};

TEST_F(Manager, OnlyTheTopmostWindowThatIsNotClosingTakesInput)
{
    FuiWindow* const a = AddWindow("A", 320.0f, 480.0f);
    FuiWindow* const b = AddWindow("B", 100.0f, 100.0f);
    m_pManager->ShowWindow(Utils::String("A"), nullptr);
    m_pManager->ShowWindow(Utils::String("B"), nullptr);
    m_pManager->Update(0.0f);
    ASSERT_EQ(m_pManager->GetTopWindow(), b);

    // On A's view, outside B: B stops it, and B's controls are not under it.
    Tap(200.0f, 300.0f);
    Handlers()->Dispatch();
    EXPECT_TRUE(m_Calls.empty());

    // Inside B: B's view takes it.
    Tap(50.0f, 50.0f);
    Handlers()->Dispatch();
    ASSERT_EQ(m_Calls.size(), 1u);
    EXPECT_EQ(m_Calls[0].sender, u64(reinterpret_cast<uintptr_t>(b->GetControl(Utils::String("B.view")))));
    m_Calls.clear();

    // B starts closing: it is still the top window, but input goes to A.
    m_pManager->HideWindow(Utils::String("B"), NO_SEQUENCE);
    EXPECT_TRUE(b->IsClosing());
    EXPECT_EQ(m_pManager->GetTopWindow(), b);
    Tap(200.0f, 300.0f);
    Handlers()->Dispatch(); // the tap's callback, then B's close completes
    ASSERT_EQ(m_Calls.size(), 1u);
    EXPECT_EQ(m_Calls[0].sender, u64(reinterpret_cast<uintptr_t>(a->GetControl(Utils::String("A.view")))));
    EXPECT_EQ(m_pManager->GetTopWindow(), a);
    EXPECT_EQ(m_pManager->GetRootNode()->getChild(Utils::String("B")), nullptr);
}

TEST_F(Manager, ShowAndHideRunHooksAndSequencesInOrder)
{
    FuiWindow::RegisterDelegate(Utils::String("test~Hooks"), &WindowFixtures::RecordingController::Make);
    FuiWindow* const window = AddWindow("Hooks", 100.0f, 100.0f);
    window->SetDelegate(Utils::String("test~Hooks"), nullptr);
    window->SetCutScene(Core::CutScene::create());
    Core::CutScene* const cutScene = window->GetCutScene();
    Core::CutSceneSequence* const show = Core::CutSceneSequence::create();
    show->setName(Utils::String("OnShow"));
    cutScene->addAnimation(show);
    Core::CutSceneSequence* const close = Core::CutSceneSequence::create();
    close->setName(Utils::String("OnClose"));
    close->setMaxFrame(3);
    cutScene->addAnimation(close);

    m_pManager->ShowWindow(Utils::String("Hooks"), nullptr);
    EXPECT_EQ(m_Hooks, (std::vector<std::string>{"show", "active"}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(cutScene->isAnimationRunning(show));

    m_pManager->HideWindow(Utils::String("Hooks"), NO_SEQUENCE);
    EXPECT_EQ(m_Hooks, (std::vector<std::string>{"show", "active", "hide"}));
    EXPECT_FALSE(cutScene->isAnimationRunning(show)); // the show sequence stops
    EXPECT_TRUE(cutScene->isAnimationRunning(close));
    EXPECT_TRUE(window->IsClosing());
    EXPECT_TRUE(window->isVisible()); // drawn while the close sequence plays

    // A second hide while closing changes nothing.
    m_pManager->HideWindow(Utils::String("Hooks"), NO_SEQUENCE);
    EXPECT_EQ(m_Hooks.size(), 3u);

    Core::Root::getInstance()->fFrameTime = 1.0f / 30.0f;
    for (int i = 0; i < 10 && !m_pManager->GetVisibleWindows().empty(); ++i) {
        Core::CutScene::UpdateRunningSequences();
        Handlers()->Dispatch();
    }
    EXPECT_TRUE(m_pManager->GetVisibleWindows().empty());
    EXPECT_EQ(m_pManager->GetRootNode()->getChild(Utils::String("Hooks")), nullptr);
    EXPECT_EQ(m_Hooks, (std::vector<std::string>{"show", "active", "hide", "destroy"}));
}

TEST_F(Manager, MainWindowIsHiddenAndKeptAndShowingAClosingWindowCancelsItsClose)
{
    FuiWindow* const main = AddWindow("MainWindow", 100.0f, 100.0f);
    FuiWindow* const other = AddWindow("Other", 100.0f, 100.0f);
    m_pManager->ShowWindow(Utils::String("MainWindow"), nullptr);
    m_pManager->ShowWindow(Utils::String("Other"), nullptr);
    // Shown again beneath the top window.
    m_pManager->ShowWindow(Utils::String("MainWindow"), other);
    EXPECT_EQ(m_pManager->GetVisibleWindows(), (std::vector<FuiWindow*>{main, other}));

    m_pManager->HideWindow(Utils::String("MainWindow"), NO_SEQUENCE);
    EXPECT_FALSE(main->isVisible()); // no close sequence: hidden at once
    m_pManager->HideWindow(Utils::String("Other"), NO_SEQUENCE);
    m_pManager->ShowWindow(Utils::String("Other"), nullptr); // before the frame ends
    Handlers()->Dispatch();

    EXPECT_EQ(m_pManager->GetVisibleWindows(), (std::vector<FuiWindow*>{other}));
    EXPECT_EQ(m_pManager->GetRootNode()->getChild(Utils::String("MainWindow")), main);
    EXPECT_FALSE(main->IsClosing());
    EXPECT_EQ(m_pManager->GetRootNode()->getChild(Utils::String("Other")), other);
    EXPECT_FALSE(other->IsClosing());
    EXPECT_TRUE(other->isVisible());

    m_pManager->Reset();
    EXPECT_TRUE(m_pManager->GetVisibleWindows().empty());
    EXPECT_FALSE(other->isVisible());
}

TEST_F(Manager, ADyingResponderLeavesTheFocusAndPinchLists)
{
    FuiWindow* const window = AddWindow("W", 320.0f, 480.0f);
    m_pManager->ShowWindow(Utils::String("W"), nullptr);
    m_pManager->Update(0.0f);
    FuiResponder* const responder = window->GetControlOf<FuiView>(Utils::String("W.view"))->GetResponder();
    ASSERT_NE(responder, nullptr);

    m_Input.view().TouchBegan(1, 100.0f, 100.0f);
    ASSERT_EQ(m_pManager->GetFocusList(0).size(), 1u);
    EXPECT_EQ(responder->GetManager(), m_pManager);
    window->RemoveControl(Utils::String("W.view"), true);
    EXPECT_TRUE(m_pManager->GetFocusList(0).empty());
    m_Input.view().TouchEnded(1, 100.0f, 100.0f);

    FuiView* const view = FuiView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(320.0f, 480.0f),
                                          Utils::String("pinched"));
    window->AddToLayer(view, 0);
    FuiResponder::SetCallback(view, FuiResponder::CB_TOUCH_DOWN, UIFixtures::MakeRecorder(&m_Calls));
    m_pManager->Update(0.0f);
    Core::PinchEventArgs began(1.0f, Core::PinchEventArgs::PHASE_BEGAN, Math::Vector3(10.0f, 10.0f, 0.0f),
                               Math::Vector3(50.0f, 50.0f, 0.0f));
    m_pManager->DispatchEvent(&began);
    ASSERT_EQ(m_pManager->GetPinchList().size(), 1u);
    window->RemoveControl(Utils::String("pinched"), true);
    EXPECT_TRUE(m_pManager->GetPinchList().empty());
    Core::PinchEventArgs changed(1.5f, Core::PinchEventArgs::PHASE_CHANGED, Math::Vector3(10.0f, 10.0f, 0.0f),
                                 Math::Vector3(50.0f, 50.0f, 0.0f));
    m_pManager->DispatchEvent(&changed); // nothing left to reach
}

} // namespace

namespace {

// A view whose OnTick records its clock readings, in tick order across views.
class TickingView : public FuiView
{
public:
    TickingView(const char* name, std::vector<std::string>* order)
        : FuiView(Utils::String(name), Utils::Dim<float>(10.0f, 10.0f)), m_pOrder(order)
    {
    }
    void OnTick(float fTime, float fPrev) override
    {
        m_Ticks.push_back({fTime, fPrev});
        m_pOrder->push_back(getName().c_str());
    }

    std::vector<std::string>* m_pOrder;
    std::vector<std::pair<float, float>> m_Ticks;
};

FuiView* PlainView(const char* name)
{
    return FuiView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(10.0f, 10.0f), Utils::String(name));
}

} // namespace

// Views that only keep time are ticked in their node slots by the manager's
// walk; the clocks must run exactly as OnTick-ing controls' do, and the hooks
// of the others keep their tree order.
TEST_F(Manager, EveryVisibleControlKeepsTimeAndOverriddenTicksRunInTreeOrder)
{
    std::vector<std::string> order;
    FuiWindow* const window = AddWindow("W", 320.0f, 480.0f);
    FuiView* const idle = PlainView("a");
    TickingView* const first = new TickingView("b", &order);
    TickingView* const nested = new TickingView("c", &order);
    FuiView* const hidden = PlainView("d");
    TickingView* const underHidden = new TickingView("e", &order);
    window->AddToLayer(idle, 0);
    window->AddToLayer(first, 0);
    idle->AddControl(nested);
    hidden->AddControl(underHidden);
    hidden->setVisible(false);
    window->AddToLayer(hidden, 0);
    m_pManager->ShowWindow(Utils::String("W"), nullptr);

    const float steps[] = {0.25f, 0.5f, 0.125f, 1.0f / 3.0f};
    float expected = 0.0f;
    for (const float step : steps) {
        m_pManager->Update(step);
        const float prev = expected;
        expected += step;
        SCOPED_TRACE(step);
        EXPECT_EQ(idle->GetLocalTime(), expected);
        EXPECT_EQ(window->GetLocalTime(), expected);
        EXPECT_EQ(first->GetLocalTime(), expected);
        ASSERT_FALSE(nested->m_Ticks.empty());
        EXPECT_EQ(nested->m_Ticks.back(), std::make_pair(expected, prev));
        EXPECT_EQ(first->m_Ticks.back(), std::make_pair(expected, prev));
    }
    // A direct tick runs on from the manager's.
    idle->Tick(1.0f);
    EXPECT_EQ(idle->GetLocalTime(), expected + 1.0f);

    const std::vector<std::string> once = {"c", "b"}; // "a" holds "c" and files before "b"
    ASSERT_EQ(order.size(), 2 * std::size(steps));
    for (size_t i = 0; i < order.size(); i += 2)
        EXPECT_EQ(std::vector<std::string>(order.begin() + i, order.begin() + i + 2), once);
    EXPECT_EQ(hidden->GetLocalTime(), 0.0f);
    EXPECT_TRUE(underHidden->m_Ticks.empty());
}

// A control made in the slot of a view that only kept time still gets its OnTick.
TEST_F(Manager, AControlInTheSlotOfAnIdleViewStillTicks)
{
    std::vector<std::string> order;
    FuiWindow* const window = AddWindow("W", 320.0f, 480.0f);
    m_pManager->ShowWindow(Utils::String("W"), nullptr);
    FuiView* const idle = PlainView("a");
    window->AddToLayer(idle, 0);
    m_pManager->Update(0.5f);
    m_pManager->Update(0.5f);
    EXPECT_EQ(idle->GetLocalTime(), 1.0f);
    const Core::NodeStore::Slot slot = idle->getStoreSlot();
    idle->detachFromParent();
    idle->Release();

    TickingView* const ticking = new TickingView("b", &order);
    EXPECT_EQ(ticking->getStoreSlot(), slot) << "the lowest free slot is handed out next";
    EXPECT_EQ(ticking->GetLocalTime(), 0.0f);
    window->AddToLayer(ticking, 0);
    m_pManager->Update(0.25f);
    ASSERT_EQ(ticking->m_Ticks.size(), 1u);
    EXPECT_EQ(ticking->m_Ticks[0], std::make_pair(0.25f, 0.0f));
}
