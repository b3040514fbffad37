#include <gtest/gtest.h>

#include <vector>

#include "Component/cu_ComponentService.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/UI/core_FuiItemListView.h"
#include "Engine/UI/core_FuiScrollView.h"
#include "ListViewFixtures.h"

using Core::FuiItemListView;

namespace {

class ItemListFixture : public ListViewFixtures::ListViewFixture
{
protected:
    static std::vector<FuiItemListView::SItemInfo> Items(u32 nCount)
    {
        std::vector<FuiItemListView::SItemInfo> items(nCount);
        for (FuiItemListView::SItemInfo& item : items)
            item.control = Core::FuiView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(4.0f, 4.0f),
                                                 Utils::String("item"));
        return items;
    }

    static FuiItemListView::SStyle Style(bool bVertical, u32 nPerGroup)
    {
        FuiItemListView::SStyle style;
        style.itemSize = Utils::Dim<int>(50, 50);
        style.itemInterval = Utils::Dim<int>(10, 10);
        style.itemsPerGroup = nPerGroup;
        style.bAlignVertical = bVertical;
        return style;
    }

    static Math::Vector2 At(FuiItemListView* view, u32 nItem)
    {
        const Math::Vector3& p = view->GetCellView(nItem)->getPosition();
        return Math::Vector2(p.x, p.y);
    }

    static void Tap(FuiItemListView* view, float x, float y)
    {
        const Math::Vector3 p(x, y, 0.0f);
        Core::MouseEventArgs down(0, 0, Core::MouseEventArgs::PHASE_BEGAN, p, p);
        view->GetScrollView()->OnTouchBegan(&down);
        Core::MouseEventArgs up(0, 0, Core::MouseEventArgs::PHASE_ENDED, p, p);
        view->GetScrollView()->OnTouchEnded(&up, true, true);
    }
};

TEST_F(ItemListFixture, ItemsFillRowsFromTheTopLeft)
{
    FuiItemListView* const view = FuiItemListView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(200.0f, 300.0f),
                                                          Utils::String("list"), Style(false, 3), Items(5));
    const Math::Vector2 expected[] = {{10.0f, 230.0f}, {70.0f, 230.0f}, {130.0f, 230.0f},
                                      {10.0f, 170.0f}, {70.0f, 170.0f}};
    for (u32 i = 0; i < 5; ++i) {
        EXPECT_EQ(At(view, i).x, expected[i].x) << i;
        EXPECT_EQ(At(view, i).y, expected[i].y) << i;
    }
    EXPECT_EQ(view->GetScrollView()->GetContentSize(), Utils::Dim<float>(200.0f, 301.0f));
    view->Release();
}

TEST_F(ItemListFixture, ItemsFillColumnsFromTheTopLeftWhenAlignedVertically)
{
    FuiItemListView* const view = FuiItemListView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(200.0f, 300.0f),
                                                          Utils::String("list"), Style(true, 3), Items(5));
    const Math::Vector2 expected[] = {{10.0f, 240.0f}, {10.0f, 180.0f}, {10.0f, 120.0f},
                                      {70.0f, 240.0f}, {70.0f, 180.0f}};
    for (u32 i = 0; i < 5; ++i) {
        EXPECT_EQ(At(view, i).x, expected[i].x) << i;
        EXPECT_EQ(At(view, i).y, expected[i].y) << i;
    }
    EXPECT_EQ(view->GetScrollView()->GetContentSize(), Utils::Dim<float>(201.0f, 300.0f));
    view->Release();
}

TEST_F(ItemListFixture, ManyRowsScrollToShowTheTopRowAndStyleChangesRelayout)
{
    FuiItemListView* const view = FuiItemListView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(300.0f, 300.0f),
                                                          Utils::String("list"), Style(false, 1), Items(20));
    EXPECT_EQ(view->GetScrollView()->GetContentSize(), Utils::Dim<float>(300.0f, 1200.0f));
    EXPECT_EQ(view->GetScrollView()->GetContentOffset().y, -900.0f);
    EXPECT_EQ(At(view, 0).y, 1140.0f);

    // No items per group counts as one: every item its own row, no division by zero.
    FuiItemListView::SStyle style = Style(false, 0);
    view->SetStyle(style);
    EXPECT_EQ(At(view, 0).y, 1140.0f);
    EXPECT_EQ(At(view, 19).y, 0.0f);

    // A new item size resizes the cells and lays them out again.
    style.itemSize = Utils::Dim<int>(20, 30);
    style.itemsPerGroup = 4;
    view->SetStyle(style);
    EXPECT_EQ(view->GetCellView(0)->GetSize(), Utils::Dim<float>(20.0f, 30.0f));
    EXPECT_EQ(At(view, 1).x, 40.0f);
    EXPECT_EQ(view->GetScrollView()->GetContentSize(), Utils::Dim<float>(300.0f, 301.0f)); // 5 rows of 40 + 10
    view->Release();
}

TEST_F(ItemListFixture, TapsSelectTheItemUnderTheTouch)
{
    FuiItemListView::SStyle style = Style(false, 3);
    style.hitEffect = FuiItemListView::HIT_SELECT_COLOR;
    style.bShowSelected = true;
    style.selectColour = Math::ColourValue(0.0f, 1.0f, 0.0f, 1.0f);
    FuiItemListView* const view = FuiItemListView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(200.0f, 300.0f),
                                                          Utils::String("list"), style, Items(5));
    Tap(view, 95.0f, 195.0f); // item 4: (70, 170) to (120, 220)
    EXPECT_EQ(view->GetSelectedItem(), 4u);
    EXPECT_EQ(view->GetCellView(4)->GetColor(), style.selectColour);
    Tap(view, 5.0f, 5.0f);
    EXPECT_EQ(view->GetPressedItem(), FuiItemListView::NONE);
    EXPECT_EQ(view->GetSelectedItem(), 4u);
    Tap(view, 35.0f, 255.0f);
    EXPECT_EQ(view->GetSelectedItem(), 0u);
    EXPECT_EQ(view->GetCellView(4)->GetColor(), Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(view->GetCellView(0)->GetColor(), style.selectColour);
    view->Release();
}

TEST_F(ItemListFixture, EmptyListsAndCreationByClassName)
{
    CU::Component* const object = CU::ComponentService::getInstance()->CreateObject(Utils::String("Core.FuiItemListView"));
    FuiItemListView* const view = dynamic_cast<FuiItemListView*>(object);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetScrollView()->GetContentSize(), Utils::Dim<float>(200.0f, 101.0f));
    EXPECT_EQ(view->GetStyle().itemSize, Utils::Dim<int>(10, 10));
    object->Release();
}

} // namespace
