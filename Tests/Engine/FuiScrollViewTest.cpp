#include <gtest/gtest.h>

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
    // Pulled right past the left edge, or left past the right edge.
    struct Case { float fDrag; float fStart; };
    const Case cases[] = {{60.0f, 0.0f}, {10.0f, 0.0f}, {150.0f, 0.0f}, {1.0f, 0.0f},
                          {-60.0f, -400.0f}, {-25.0f, -400.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fDrag);
        FuiScrollView* const view = MakeView(Utils::Dim<float>(600.0f, 100.0f));
        view->SetContentOffset(Math::Vector2(c.fStart, 0.0f));
        Drag(view, Math::Vector2(100.0f, 50.0f), Math::Vector2(c.fDrag, 0.0f));
        EXPECT_FLOAT_EQ(X(view), c.fStart + c.fDrag);

        double expected = c.fDrag;
        int nFrames = 0;
        for (;;) {
            const double step = expected / 12.0;
            if (std::fabs(step) < 0.1)
                break;
            expected -= step;
            view->Tick(1.0f / 60.0f);
            ++nFrames;
            ASSERT_NEAR(X(view), c.fStart + expected, 1e-3 * std::fabs(c.fDrag) + 1e-4) << "frame " << nFrames;
        }
        if (c.fDrag == 60.0f) {
            EXPECT_EQ(nFrames, 45); // first step 5 pixels; rests once the gap is below 1.2
        for (int i = 0; i < 30; ++i)
            view->Tick(1.0f / 60.0f);
        }
        EXPECT_NEAR(X(view), c.fStart + expected, 1e-3 * std::fabs(c.fDrag) + 1e-4) << "stays";
        EXPECT_LT(std::fabs(X(view) - c.fStart), 1.2f);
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
