#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/UI/core_FuiPickView.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_FuiScrollView.h"
#include "ListViewFixtures.h"
#include "UIFixtures.h"

using Core::FuiPickView;
using Core::FuiResponder;
using Core::MouseEventArgs;

namespace {

class PickViewFixture : public ListViewFixtures::ListViewFixture
{
protected:
    void SetUp() override
    {
        ListViewFixture::SetUp();
        Handlers()->Dispatch(); // whatever an earlier test left
    }
    void TearDown() override
    {
        Handlers()->Dispatch();
        ListViewFixture::TearDown();
    }

    static Core::HandlersMgr* Handlers() { return Core::HandlersMgr::getInstance(); }

    static std::vector<FuiPickView::SItemInfo> Items(u32 nCount)
    {
        std::vector<FuiPickView::SItemInfo> items(nCount);
        for (FuiPickView::SItemInfo& item : items)
            item.control = Core::FuiView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(4.0f, 4.0f),
                                                 Utils::String("item"));
        return items;
    }

    // Ten cells of 40 with gaps of 10 (pitch 50), the marker line at x 20.
    static FuiPickView* MakeStrip(u32 nBehaviour = FuiPickView::BEHAVIOUR_SLIDE)
    {
        FuiPickView::SStyle style;
        style.behaviour = nBehaviour;
        style.offset = Utils::Point<float>(20.0f, 0.0f);
        style.itemSize = 40;
        style.itemInterval = 10;
        return FuiPickView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(200.0f, 100.0f), Utils::String("pick"),
                                   style, Items(10));
    }

    std::vector<u64> Params(i32 nId)
    {
        Handlers()->Dispatch();
        std::vector<u64> params;
        for (const UIFixtures::Call& call : m_Calls)
            if (call.id == u64(nId))
                params.push_back(call.param);
        return params;
    }

    std::vector<UIFixtures::Call> m_Calls;
};

TEST_F(PickViewFixture, StripAndContentFollowTheStyle)
{
    FuiPickView* const view = MakeStrip();
    EXPECT_EQ(view->GetSelectedItem(), 0u);
    EXPECT_EQ(view->GetScrollView()->GetContentSize(), Utils::Dim<float>(520.0f, 100.0f));
    EXPECT_EQ(view->GetCellView(3)->getPosition().x, 170.0f);
    EXPECT_EQ(view->GetCellView(3)->getName(), Utils::String("003"));
    EXPECT_EQ(view->GetCellView(3)->GetSize(), Utils::Dim<float>(40.0f, 100.0f));
    view->Release();
}

TEST_F(PickViewFixture, SlidingReportsEachSelectionChangeOnce)
{
    FuiPickView* const view = MakeStrip();
    FuiResponder::SetCallback(view, FuiResponder::CB_PICK_CHANGED, UIFixtures::MakeRecorder(&m_Calls));

    // Slide left 10 pixels a move; the candidate is the first centre at or
    // right of the marker: 40 + 50 i + x >= 20.
    const Math::Vector3 start(150.0f, 50.0f, 0.0f);
    MouseEventArgs down(0, 0, MouseEventArgs::PHASE_BEGAN, start, start);
    view->GetScrollView()->OnTouchBegan(&down);
    std::vector<u64> expected;
    u32 selected = 0;
    for (int step = 1; step <= 25; ++step) {
        const Math::Vector3 from(150.0f - float(step - 1) * 10.0f, 50.0f, 0.0f), to(from.x - 10.0f, 50.0f, 0.0f);
        MouseEventArgs move(0, MouseEventArgs::BUTTON_NONE, MouseEventArgs::PHASE_MOVED, to, from);
        view->GetScrollView()->OnTouchMoved(&move, Core::FuiControl::MOVE_INSIDE);
        const float x = -10.0f * float(step);
        const u32 candidate = u32(std::ceil((-20.0f - x) / 50.0f));
        if (candidate != selected) {
            expected.push_back(candidate);
            selected = candidate;
        }
        EXPECT_EQ(view->GetSelectedItem(), selected) << "step " << step;
    }
    EXPECT_EQ(Params(FuiResponder::CB_PICK_CHANGED), expected);
    EXPECT_EQ(expected.size(), 5u);
    EXPECT_EQ(view->GetPreviousSelectedItem(), 4u);
    view->Release();
}

TEST_F(PickViewFixture, SelectBringsTheItemToTheMarkerOncePerChange)
{
    FuiPickView* const view = MakeStrip(FuiPickView::BEHAVIOUR_HIT);
    FuiResponder::SetCallback(view, FuiResponder::CB_PICK_CHANGED, UIFixtures::MakeRecorder(&m_Calls));
    view->Select(3);
    EXPECT_EQ(view->GetScrollView()->GetContentOffset().x, -150.0f);
    view->Select(3);
    view->Select(10);
    view->Select(FuiPickView::NONE);
    view->Select(9); // clamped to the end of the strip
    EXPECT_EQ(view->GetScrollView()->GetContentOffset().x, -320.0f);
    EXPECT_EQ(Params(FuiResponder::CB_PICK_CHANGED), (std::vector<u64>{3, 9}));
    EXPECT_EQ(view->GetPreviousSelectedItem(), 3u);

    // A tap on cell 9 (now at 20 + 450 - 320 = 150) reports it with callback 9.
    FuiResponder::SetCallback(view, FuiResponder::CB_ITEM_TAPPED, UIFixtures::MakeRecorder(&m_Calls));
    const Math::Vector3 at(170.0f, 50.0f, 0.0f);
    MouseEventArgs down(0, 0, MouseEventArgs::PHASE_BEGAN, at, at);
    view->GetScrollView()->OnTouchBegan(&down);
    MouseEventArgs up(0, 0, MouseEventArgs::PHASE_ENDED, at, at);
    view->GetScrollView()->OnTouchEnded(&up, true, true);
    EXPECT_EQ(view->GetPressedItem(), 9u);
    EXPECT_EQ(Params(FuiResponder::CB_ITEM_TAPPED), (std::vector<u64>{9}));
    view->Release();
}

TEST_F(PickViewFixture, MadeByClassNameTheItemSizeIsZeroAndItemsStillLayOut)
{
    CU::Component* const object = CU::ComponentService::getInstance()->CreateObject(Utils::String("Core.FuiPickView"));
    FuiPickView* const view = dynamic_cast<FuiPickView*>(object);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetStyle().itemSize, 0u);
    EXPECT_EQ(view->GetStyle().itemInterval, 10u);
    view->SetItems(Items(30), 25);
    EXPECT_EQ(view->GetScrollView()->GetContentSize(), Utils::Dim<float>(300.0f, 100.0f));
    EXPECT_EQ(view->GetSelectedItem(), 25u);
    EXPECT_EQ(view->GetScrollView()->GetContentOffset().x, -100.0f);
    object->Release();
}

} // namespace
