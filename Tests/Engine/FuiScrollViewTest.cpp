#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/UI/core_FuiScrollView.h"
#include "Engine/UI/core_FuiScrollViewDelegate.h"
#include "Engine/UI/core_ListViewClasses.h"
#include "ListViewFixtures.h"
#include "TestSupport/TempFolders.h"
#include "TestSupport/WndFileWriter.h"

using Core::FuiScrollView;
using Core::MouseEventArgs;

namespace {

class ScrollViewFixture : public ListViewFixtures::ListViewFixture
{
protected:
    // A 200 x 100 view at the origin over content of that size.
    static FuiScrollView* MakeView(const Utils::Dim<float>& contentSize)
    {
        FuiScrollView* const view = FuiScrollView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(200.0f, 100.0f),
                                                          Utils::String("scroll"));
        view->UpdateScreenRect();
        view->SetContentSize(contentSize);
        return view;
    }

    static void Drag(FuiScrollView* view, const Math::Vector2& from, const Math::Vector2& by)
    {
        const Math::Vector3 start(from.x, from.y, 0.0f), end(from.x + by.x, from.y + by.y, 0.0f);
        MouseEventArgs down(0, 0, MouseEventArgs::PHASE_BEGAN, start, start);
        view->OnTouchBegan(&down);
        MouseEventArgs move(0, MouseEventArgs::BUTTON_NONE, MouseEventArgs::PHASE_MOVED, end, start);
        view->OnTouchMoved(&move, Core::FuiControl::MOVE_INSIDE);
        MouseEventArgs up(0, 0, MouseEventArgs::PHASE_ENDED, end, end);
        view->OnTouchEnded(&up, false, true);
    }

    static float X(const FuiScrollView* view) { return view->GetContentOffset().x; }
};

class RecordingDelegate : public Core::FuiScrollViewDelegate
{
public:
    void OnScrollTouchBegan(const Math::Vector2&) override { m_Calls.push_back("began"); }
    void OnScrollTouchEnded(const Math::Vector2&) override { m_Calls.push_back("ended"); }
    void OnScrollClicked(const Math::Vector2&) override { m_Calls.push_back("clicked"); }
    void OnScrolled() override { ++m_nScrolled; }

    std::vector<std::string> m_Calls;
    int m_nScrolled = 0;
};

TEST_F(ScrollViewFixture, ContentPulledPastAnEdgeReturnsAByTwelfthOfTheGapAndRests)
{
    // Pulled right past the left edge, or left past the right edge; the
    // return starts from the gap the pull showed.
    struct Case { float fDrag; float fStart; };
    const Case cases[] = {{60.0f, 0.0f}, {10.0f, 0.0f}, {150.0f, 0.0f}, {1.0f, 0.0f},
                          {-60.0f, -400.0f}, {-25.0f, -400.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fDrag);
        FuiScrollView* const view = MakeView(Utils::Dim<float>(600.0f, 100.0f));
        view->SetContentOffset(Math::Vector2(c.fStart, 0.0f));
        Drag(view, Math::Vector2(100.0f, 50.0f), Math::Vector2(c.fDrag, 0.0f));
        const float fShown = X(view) - c.fStart;
        EXPECT_GT(fShown * c.fDrag, 0.0f) << "the pull shows";

        double expected = fShown;
        int nFrames = 0;
        for (;;) {
            const double step = expected / 12.0;
            if (std::fabs(step) < 0.1)
                break;
            expected -= step;
            view->Tick(1.0f / 60.0f);
            ++nFrames;
            ASSERT_NEAR(X(view), c.fStart + expected, 1e-3 * std::fabs(fShown) + 1e-4) << "frame " << nFrames;
        }
        if (c.fDrag == 150.0f) {
            // 150 pulled shows 37.5 of the 50 a 200-wide view allows; the first
            // step is 3.125, and it rests once the gap is below 1.2.
            EXPECT_FLOAT_EQ(fShown, 37.5f);
            EXPECT_EQ(nFrames, 40);
            for (int i = 0; i < 30; ++i)
                view->Tick(1.0f / 60.0f);
        }
        EXPECT_NEAR(X(view), c.fStart + expected, 1e-3 * std::fabs(fShown) + 1e-4) << "stays";
        EXPECT_LT(std::fabs(X(view) - c.fStart), 1.2f);
        view->Release();
    }
}

// However far a finger pulls an edge into the view, on either axis, the edge
// comes in less than a quarter of the view; the pull shows more the farther
// it goes, and pushing back as far brings the edge back exactly.
TEST_F(ScrollViewFixture, APullPastAnEdgeGivesWayLessAndLessAndNeverAQuarterOfTheView)
{
    struct Case
    {
        bool bVertical;
        float fStart; // the content at an end: 0, or the far end
        float fSign;  // +1 pulls the near edge in, -1 the far one
        float fLimit; // a quarter of the view on that axis
    };
    const Case cases[] = {
        {false, 0.0f, 1.0f, 50.0f},
        {false, -400.0f, -1.0f, 50.0f},
        {true, 0.0f, 1.0f, 25.0f},
        {true, -500.0f, -1.0f, 25.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bVertical ? "vertical " : "horizontal ") + std::to_string(int(c.fStart)));
        FuiScrollView* const view =
            MakeView(c.bVertical ? Utils::Dim<float>(200.0f, 600.0f) : Utils::Dim<float>(600.0f, 100.0f));
        const Math::Vector2 start = c.bVertical ? Math::Vector2(0.0f, c.fStart) : Math::Vector2(c.fStart, 0.0f);
        view->SetContentOffset(start);
        auto along = [&c](const FuiScrollView* v) {
            return c.bVertical ? v->GetContentOffset().y : v->GetContentOffset().x;
        };
        const Math::Vector3 at(100.0f, 50.0f, 0.0f);
        MouseEventArgs down(0, 0, MouseEventArgs::PHASE_BEGAN, at, at);
        view->OnTouchBegan(&down);
        Math::Vector3 finger = at;
        float fShownBefore = 0.0f, fPulled = 0.0f;
        for (const float fStep : {5.0f, 20.0f, 50.0f, 200.0f, 1000.0f, 100000.0f}) {
            const Math::Vector3 before = finger;
            (c.bVertical ? finger.y : finger.x) += c.fSign * fStep;
            fPulled += fStep;
            MouseEventArgs move(0, MouseEventArgs::BUTTON_NONE, MouseEventArgs::PHASE_MOVED, finger, before);
            view->OnTouchMoved(&move, Core::FuiControl::MOVE_INSIDE);
            const float fShown = c.fSign * (along(view) - c.fStart);
            EXPECT_GT(fShown, fShownBefore) << "pulled " << fPulled;
            EXPECT_LT(fShown, c.fLimit) << "pulled " << fPulled;
            fShownBefore = fShown;
        }
        EXPECT_GT(fShownBefore, 0.9f * c.fLimit) << "a long pull shows nearly the whole quarter";
        // Back by as much as was pulled: the edge is where it started.
        const Math::Vector3 before = finger;
        (c.bVertical ? finger.y : finger.x) -= c.fSign * fPulled;
        MouseEventArgs back(0, MouseEventArgs::BUTTON_NONE, MouseEventArgs::PHASE_MOVED, finger, before);
        view->OnTouchMoved(&back, Core::FuiControl::MOVE_INSIDE);
        EXPECT_NEAR(along(view), c.fStart, 1e-3f);
        MouseEventArgs up(0, 0, MouseEventArgs::PHASE_ENDED, finger, finger);
        view->OnTouchEnded(&up, false, true);
        view->Release();
    }
}

// A flick that ends at an end: in no frame does the edge come a quarter of
// the view in, and the content springs back to rest at the end.
TEST_F(ScrollViewFixture, AFlickIntoAnEndOvershootsLessThanAQuarterAndSpringsBack)
{
    for (const float fFlick : {60.0f, 200.0f, 600.0f}) {
        SCOPED_TRACE(fFlick);
        FuiScrollView* const view = MakeView(Utils::Dim<float>(200.0f, 2000.0f));
        view->SetContentOffset(Math::Vector2(0.0f, -1800.0f));
        // 100 from the far end, pushed down toward it fFlick a frame for
        // three frames and let go at speed.
        const Math::Vector3 at(100.0f, 50.0f, 0.0f);
        MouseEventArgs down(0, 0, MouseEventArgs::PHASE_BEGAN, at, at);
        view->OnTouchBegan(&down);
        Math::Vector3 finger = at;
        float fWorst = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const Math::Vector3 before = finger;
            finger.y -= fFlick;
            MouseEventArgs move(0, MouseEventArgs::BUTTON_NONE, MouseEventArgs::PHASE_MOVED, finger, before);
            view->OnTouchMoved(&move, Core::FuiControl::MOVE_INSIDE);
            view->Tick(1.0f / 60.0f);
            fWorst = std::max(fWorst, -1900.0f - view->GetContentOffset().y);
        }
        MouseEventArgs up(0, 0, MouseEventArgs::PHASE_ENDED, finger, finger);
        view->OnTouchEnded(&up, false, true);
        for (int i = 0; i < 240; ++i) {
            view->Tick(1.0f / 60.0f);
            fWorst = std::max(fWorst, -1900.0f - view->GetContentOffset().y);
        }
        EXPECT_GT(fWorst, 0.0f) << "the end was pulled in";
        EXPECT_LT(fWorst, 25.0f) << "a quarter of the 100 high view";
        EXPECT_NEAR(view->GetContentOffset().y, -1900.0f, 1.2f) << "back at the end";
        EXPECT_EQ(view->GetVelocity().y, 0.0f);
        view->Release();
    }
}

TEST_F(ScrollViewFixture, ReleasedFastDragGlidesWithDecayAndStopsBelowOnePixel)
{
    FuiScrollView* const view = MakeView(Utils::Dim<float>(2000.0f, 100.0f));
    view->SetContentOffset(Math::Vector2(-1000.0f, 0.0f));
    const Math::Vector3 start(100.0f, 50.0f, 0.0f), end(60.0f, 50.0f, 0.0f);
    MouseEventArgs down(0, 0, MouseEventArgs::PHASE_BEGAN, start, start);
    view->OnTouchBegan(&down);
    MouseEventArgs move(0, MouseEventArgs::BUTTON_NONE, MouseEventArgs::PHASE_MOVED, end, start);
    view->OnTouchMoved(&move, Core::FuiControl::MOVE_INSIDE);
    view->Tick(1.0f / 60.0f); // samples half of the 40 pixels, decayed once
    EXPECT_FLOAT_EQ(view->GetVelocity().x, -20.0f * 0.88f);
    MouseEventArgs up(0, 0, MouseEventArgs::PHASE_ENDED, end, end);
    view->OnTouchEnded(&up, false, true);

    float velocity = -20.0f * 0.88f, x = -1040.0f;
    while (std::fabs(velocity) >= 1.0f) {
        velocity *= 0.88f;
        x += velocity;
        view->Tick(1.0f / 60.0f);
        ASSERT_NEAR(X(view), x, 1e-2);
    }
    EXPECT_EQ(view->GetVelocity().x, 0.0f);
    view->Tick(1.0f / 60.0f);
    EXPECT_NEAR(X(view), x, 1e-2);
    view->Release();
}

TEST_F(ScrollViewFixture, SmallDragsKeepTheVelocityAndEqualSizedContentNeverMoves)
{
    FuiScrollView* const view = MakeView(Utils::Dim<float>(200.0f, 100.0f));
    Drag(view, Math::Vector2(100.0f, 50.0f), Math::Vector2(50.0f, 0.0f));
    EXPECT_EQ(X(view), 0.0f);
    view->Tick(1.0f / 60.0f);
    EXPECT_EQ(view->GetVelocity().x, 0.0f);
    view->Release();
}

TEST_F(ScrollViewFixture, WithoutBounceNoEdgeCanBePulledIn)
{
    FuiScrollView* const view = MakeView(Utils::Dim<float>(600.0f, 100.0f));
    view->SetBounced(false);
    Drag(view, Math::Vector2(100.0f, 50.0f), Math::Vector2(80.0f, 0.0f));
    EXPECT_EQ(X(view), 0.0f);
    Drag(view, Math::Vector2(100.0f, 50.0f), Math::Vector2(-900.0f, 0.0f));
    EXPECT_EQ(X(view), -400.0f);
    view->Release();
}

TEST_F(ScrollViewFixture, SetContentOffsetClampsAndEndsAReturnUnderWay)
{
    FuiScrollView* const view = MakeView(Utils::Dim<float>(600.0f, 100.0f));
    view->SetContentOffset(Math::Vector2(30.0f, 0.0f));
    EXPECT_EQ(X(view), 0.0f);
    view->SetContentOffset(Math::Vector2(-1000.0f, 0.0f));
    EXPECT_EQ(X(view), -400.0f);

    // A return cut short by a new offset must neither carry on nor drift.
    view->SetContentOffset(Math::Vector2(0.0f, 0.0f));
    Drag(view, Math::Vector2(100.0f, 50.0f), Math::Vector2(60.0f, 0.0f));
    view->Tick(1.0f / 60.0f);
    EXPECT_EQ(view->GetHorizontalEdgeState(), u32(FuiScrollView::EDGE_LEFT));
    view->SetContentOffset(Math::Vector2(-200.0f, 0.0f));
    EXPECT_EQ(view->GetHorizontalEdgeState(), u32(FuiScrollView::EDGE_NONE));
    EXPECT_EQ(view->GetVelocity().x, 0.0f);
    for (int i = 0; i < 200; ++i)
        view->Tick(1.0f / 60.0f);
    EXPECT_EQ(X(view), -200.0f);
    view->Release();
}

TEST_F(ScrollViewFixture, TheDelegateHearsTapsDragsAndHandledReleases)
{
    FuiScrollView* const view = MakeView(Utils::Dim<float>(600.0f, 100.0f));
    RecordingDelegate delegate;
    view->SetDelegate(&delegate);

    const Math::Vector3 at(50.0f, 50.0f, 0.0f);
    MouseEventArgs down(0, 0, MouseEventArgs::PHASE_BEGAN, at, at);
    EXPECT_TRUE(view->OnTouchBegan(&down));
    MouseEventArgs up(0, 0, MouseEventArgs::PHASE_ENDED, at, at);
    EXPECT_TRUE(view->OnTouchEnded(&up, true, true));
    EXPECT_EQ(delegate.m_Calls, (std::vector<std::string>{"began", "clicked", "ended"}));

    // A child took the release: no click.
    delegate.m_Calls.clear();
    MouseEventArgs down2(0, 0, MouseEventArgs::PHASE_BEGAN, at, at);
    view->OnTouchBegan(&down2);
    MouseEventArgs handled(0, 0, MouseEventArgs::PHASE_ENDED, at, at);
    handled.m_bHandled = 1;
    view->OnTouchEnded(&handled, true, true);
    EXPECT_EQ(delegate.m_Calls, (std::vector<std::string>{"began", "ended"}));

    // A drag is no click; each step scrolls; releases without a drag are left alone.
    delegate.m_Calls.clear();
    Drag(view, Math::Vector2(100.0f, 50.0f), Math::Vector2(-30.0f, 0.0f));
    EXPECT_EQ(delegate.m_Calls, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(delegate.m_nScrolled, 1);
    MouseEventArgs stray(0, 0, MouseEventArgs::PHASE_ENDED, at, at);
    EXPECT_FALSE(view->OnTouchEnded(&stray, true, true));
    EXPECT_FALSE(stray.m_bHandled);
    view->Release();
}

TEST_F(ScrollViewFixture, ContentFileLayersBecomeParallaxNodesThatOutliveTheWindow)
{
    TestSupport::WriteFile(m_Folder + "/bg.wnd", TestSupport::WriteSampleWndFile());
    Mount();
    FuiScrollView* const view = MakeView(Utils::Dim<float>(600.0f, 100.0f));
    view->SetContentFile(Utils::String("missing.wnd"));
    view->LoadContent();
    EXPECT_TRUE(view->GetParallaxLayers().empty());

    view->SetContentFile(Utils::String("bg.wnd"));
    view->LoadContent();
    EXPECT_EQ(view->GetContentSize(), Utils::Dim<float>(300.0f, 200.0f));
    const char* const names[] = {"_idx_00", "_idx_01", "_idx_02"};
    const char* const controls[] = {"view0", "view1", "view2"};
    ASSERT_EQ(view->GetParallaxLayers().size(), 3u);
    for (u32 i = 0; i < 3; ++i) {
        Core::Node* const node = view->GetParallaxLayers()[i].first;
        EXPECT_EQ(node->getName(), Utils::String(names[i]));
        EXPECT_EQ(node->getParentNode(), view->GetContentView()->GetContentNode());
        ASSERT_NE(node->getChild(Utils::String(controls[i])), nullptr);
        // The window is gone: renaming its former controls touches nothing of it.
        node->getChild(Utils::String(controls[i]))->setName(Utils::String("renamed"));
    }
    view->ClearContent();
    EXPECT_TRUE(view->GetParallaxLayers().empty());
    view->Release();
}

TEST_F(ScrollViewFixture, CreatedByClassNameWithDefaults)
{
    CU::Component* const object = CU::ComponentService::getInstance()->CreateObject(Utils::String("Core.FuiScrollView"));
    FuiScrollView* const view = dynamic_cast<FuiScrollView*>(object);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetSize(), Utils::Dim<float>(200.0f, 100.0f));
    EXPECT_TRUE(view->IsBounced());
    EXPECT_TRUE(view->IsClipping());
    EXPECT_EQ(view->getKind(), u16(Core::FuiControl::KIND_SCROLL_VIEW));
    object->Release();
}

} // namespace
