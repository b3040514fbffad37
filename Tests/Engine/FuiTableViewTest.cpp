#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiScrollView.h"
#include "Engine/UI/core_FuiTableView.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "ListViewFixtures.h"

using Core::FuiTableView;

namespace {

class TableViewFixture : public ListViewFixtures::ListViewFixture
{
protected:
    static FuiTableView* MakeTable(const std::vector<float>& heights, float fTableHeight,
                                   const FuiTableView::SStyle& style = FuiTableView::SStyle())
    {
        std::vector<FuiTableView::TableViewCell> cells(heights.size());
        for (size_t i = 0; i < heights.size(); ++i) {
            cells[i].height = heights[i];
            cells[i].colour = Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f);
            cells[i].control = Core::FuiView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(10.0f, 10.0f),
                                                     Utils::String("item"));
        }
        FuiTableView* const table = FuiTableView::Create(Math::Vector2(0.0f, 0.0f),
                                                         Utils::Dim<float>(200.0f, fTableHeight),
                                                         Utils::String("tableview"), style, cells);
        return table;
    }

    static float RowY(FuiTableView* table, u32 nRow) { return table->GetCellView(nRow)->getPosition().y; }
    static Math::Vector2 Offset(FuiTableView* table) { return table->GetScrollView()->GetContentOffset(); }

    static void Tap(FuiTableView* table, const Math::Vector2& at)
    {
        const Math::Vector3 p(at.x, at.y, 0.0f);
        Core::MouseEventArgs down(0, 0, Core::MouseEventArgs::PHASE_BEGAN, p, p);
        table->GetScrollView()->OnTouchBegan(&down);
        Core::MouseEventArgs up(0, 0, Core::MouseEventArgs::PHASE_ENDED, p, p);
        table->GetScrollView()->OnTouchEnded(&up, true, true);
    }
};

TEST_F(TableViewFixture, RowsShorterThanTheTableHangFromItsTop)
{
    FuiTableView* const table = MakeTable({40.0f, 60.0f, 50.0f}, 200.0f);
    EXPECT_EQ(RowY(table, 0), 160.0f);
    EXPECT_EQ(RowY(table, 1), 100.0f);
    EXPECT_EQ(RowY(table, 2), 50.0f);
    EXPECT_EQ(table->GetScrollView()->GetContentSize(), Utils::Dim<float>(200.0f, 201.0f));
    EXPECT_EQ(Offset(table).y, 0.0f);
    EXPECT_EQ(table->getPosition().z, 1.0f);
    EXPECT_EQ(table->GetCellView(0)->getName(), Utils::String("cell_0"));
    table->Release();
}

TEST_F(TableViewFixture, RandomRowsStackFromTheTopAndScrollToCellShowsTheNextRowAtTheTop)
{
    std::mt19937 random(37);
    std::uniform_int_distribution<int> height(10, 90);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const float fTable = 200.0f;
        std::vector<float> heights(8 + round * 3);
        float total = 0.0f;
        for (float& h : heights) {
            h = float(height(random));
            total += h;
        }
        FuiTableView* const table = MakeTable(heights, fTable);
        // Rows from the last (at the bottom) to the first.
        std::vector<float> rowY(heights.size());
        float y = total < fTable ? fTable - total : 0.0f;
        for (size_t i = heights.size(); i-- > 0;) {
            rowY[i] = y;
            y += heights[i];
        }
        for (u32 i = 0; i < heights.size(); ++i)
            EXPECT_EQ(RowY(table, i), rowY[i]) << "row " << i;
        ASSERT_GT(total, fTable);
        EXPECT_EQ(table->GetScrollView()->GetContentSize(), Utils::Dim<float>(200.0f, total));
        EXPECT_EQ(Offset(table).y, -(total - fTable));

        for (u32 i = 0; i < heights.size(); ++i) {
            table->ScrollToCell(i);
            float expected = rowY[i] < fTable ? 0.0f : fTable - rowY[i];
            expected = std::max(expected, -(total - fTable));
            EXPECT_EQ(Offset(table).y, expected) << "row " << i;
        }
        const Math::Vector2 before = Offset(table);
        table->ScrollToCell(u32(heights.size()));
        table->ScrollToCell(FuiTableView::NONE);
        EXPECT_EQ(Offset(table).y, before.y);
        table->Release();
    }
}

TEST_F(TableViewFixture, ScrollToCellPutsTheRowsLowerEdgeOnTheTop)
{
    // Rows totalling 500 in a table 200 high; the second row's lower edge at 260.
    FuiTableView* const table = MakeTable({100.0f, 140.0f, 100.0f, 160.0f}, 200.0f);
    EXPECT_EQ(Offset(table).y, -300.0f);
    EXPECT_EQ(RowY(table, 1), 260.0f);
    table->ScrollToCell(1);
    EXPECT_EQ(Offset(table).y, -60.0f);
    table->Release();
}

TEST_F(TableViewFixture, TapsSelectSelectableRowsAndColourThem)
{
    FuiTableView::SStyle style;
    style.hitEffect = FuiTableView::HIT_SELECT_COLOR;
    style.bShowSelected = true;
    FuiTableView* const table = MakeTable({40.0f, 60.0f, 50.0f}, 200.0f, style);
    Tap(table, Math::Vector2(100.0f, 130.0f)); // inside the second row (100 to 160)
    EXPECT_EQ(table->GetSelectedRow(), 1u);
    Core::FuiView* const panel = static_cast<Core::FuiView*>(table->GetCellView(1)->GetContentChild(Utils::String("0")));
    EXPECT_EQ(panel->GetColor(), style.selectedColour);

    Tap(table, Math::Vector2(100.0f, 20.0f)); // below every row
    EXPECT_EQ(table->GetPressedRow(), FuiTableView::NONE);
    EXPECT_EQ(table->GetSelectedRow(), 1u);

    Tap(table, Math::Vector2(100.0f, 180.0f)); // the first row
    EXPECT_EQ(table->GetSelectedRow(), 0u);
    EXPECT_EQ(panel->GetColor(), Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f));

    // Grid colour reaches every row view at once.
    style.gridColour = Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f);
    table->SetStyle(style);
    for (u32 i = 0; i < 3; ++i)
        EXPECT_EQ(table->GetCellView(i)->GetColor(), style.gridColour);
    table->Release();
}

TEST_F(TableViewFixture, RowsThatAreNotSelectableAreNeverPressed)
{
    std::vector<FuiTableView::TableViewCell> cells(2);
    cells[0].height = 50.0f;
    cells[0].bNotSelectable = true;
    cells[1].height = 50.0f;
    FuiTableView* const table = FuiTableView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(200.0f, 100.0f),
                                                     Utils::String("t"), FuiTableView::SStyle(), cells);
    Tap(table, Math::Vector2(100.0f, 75.0f));
    EXPECT_EQ(table->GetPressedRow(), FuiTableView::NONE);
    EXPECT_EQ(table->GetSelectedRow(), FuiTableView::NONE);
    Tap(table, Math::Vector2(100.0f, 25.0f));
    EXPECT_EQ(table->GetSelectedRow(), 1u);
    table->Release();
}

// The 2D pipeline's test of a rectangle against the clip it draws in.
bool Meets(const Core::FuiRect& clip, const Core::FuiRect& rect)
{
    return clip.right > rect.left && clip.left < rect.right && clip.top > rect.bottom && clip.bottom < rect.top;
}

// A long list scrolled to and fro under the window manager. After each
// update the rows the 2D pipeline draws (those meeting the scroll view) and
// what they hold have fresh rectangles; every other row has a rectangle
// outside the scroll view, so the pipeline culls it, and nothing inside it
// has been read, so its transforms stay marked and the next scroll need not
// mark them again. A tap then finds the row under it.
TEST_F(TableViewFixture, AScrolledListRefreshesWhatIsInViewAndLeavesTheRestMarked)
{
    const u32 ROWS = 60;
    FuiTableView* const table = MakeTable(std::vector<float>(ROWS, 50.0f), 200.0f); // 3,000 high
    Core::FuiManager* const manager = Core::FuiManager::Create();
    Core::FuiWindow* const window = Core::FuiWindow::Create(Utils::String("list"), Utils::Dim<float>(200.0f, 200.0f));
    window->AddLayer(Core::FuiWindowLayer::Create(Utils::String("layer")), Core::FuiWindowLayer::NO_INDEX);
    window->AddToLayer(table, 0);
    manager->AddWindow(window);
    manager->ShowWindow(Utils::String("list"), nullptr);
    auto panelOf = [table](u32 i) {
        return static_cast<Core::FuiView*>(table->GetCellView(i)->GetContentChild(Utils::String("0")));
    };
    auto worldRect = [](Core::FuiView* view) { return Core::FuiView::ToFuiRect(view->GetFrameEntity()->getWorldRect()); };
    for (const float offset : {-2800.0f, -2000.0f, -1234.5f, -2800.0f, 0.0f, -1500.0f, -1490.0f}) {
        SCOPED_TRACE(offset);
        table->GetScrollView()->SetContentOffset(Math::Vector2(0.0f, offset));
        manager->Update(1.0f / 60.0f);
        const Core::FuiRect clip = table->GetScrollView()->GetScreenRect();
        u32 nInView = 0;
        for (u32 i = 0; i < ROWS; ++i) {
            Core::FuiView* const row = table->GetCellView(i);
            const bool bInsideMarked = panelOf(i)->isTransformDirty();
            const Core::FuiRect fresh = worldRect(row);
            if (Meets(clip, fresh)) {
                ++nInView;
                EXPECT_EQ(fresh, row->GetScreenRect()) << "row " << i;
                EXPECT_FALSE(bInsideMarked) << "row " << i;
                EXPECT_EQ(worldRect(panelOf(i)), panelOf(i)->GetScreenRect()) << "row " << i;
            } else {
                EXPECT_FALSE(Meets(clip, row->GetScreenRect())) << "row " << i;
                EXPECT_TRUE(bInsideMarked) << "row " << i;
            }
        }
        EXPECT_GE(nInView, 4u);
        EXPECT_LE(nInView, 5u);
    }
    // At offset -1490 the rows stand 50 high from (59 - i) * 50 - 1490 up:
    // 100 above the scroll view's foot lies in row 28 (60 to 110).
    const Core::FuiRect clip = table->GetScrollView()->GetScreenRect();
    Tap(table, Math::Vector2(clip.left + 100.0f, clip.bottom + 100.0f));
    EXPECT_EQ(28u, table->GetSelectedRow());
    manager->Release();
}

// A list of twenty rows of 40 in a view of 200, flicked past its first row
// and past its last: in every frame of the drag and of the glide and return
// the rows cover at least three quarters of the view, and none of them
// strays further; the list comes back to rest at the end.
TEST_F(TableViewFixture, AListFlickedPastEitherEndKeepsItsRowsInItsView)
{
    struct Case
    {
        const char* end;
        float fStartOffset; // the list shown at that end
        float fDirection;   // the finger's motion: down pulls the first row's top in
    };
    const Case cases[] = {{"first", -600.0f, -1.0f}, {"last", 0.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        FuiTableView* const table = MakeTable(std::vector<float>(20, 40.0f), 200.0f);
        table->UpdateScreenRect();
        Core::FuiScrollView* const scroll = table->GetScrollView();
        scroll->UpdateScreenRect();
        scroll->SetContentOffset(Math::Vector2(0.0f, c.fStartOffset));
        ASSERT_EQ(c.fStartOffset, Offset(table).y);
        // The part of the view no row covers.
        auto empty = [table]() {
            const float fOffset = Offset(table).y;
            float fCovered = 0.0f;
            for (u32 i = 0; i < 20; ++i) {
                const float fBottom = fOffset + RowY(table, i), fTop = fBottom + 40.0f;
                fCovered += std::max(0.0f, std::min(fTop, 200.0f) - std::max(fBottom, 0.0f));
            }
            return 200.0f - fCovered;
        };
        float fMostEmpty = 0.0f;
        Math::Vector3 finger(100.0f, 100.0f, 0.0f);
        Core::MouseEventArgs down(0, 0, Core::MouseEventArgs::PHASE_BEGAN, finger, finger);
        scroll->OnTouchBegan(&down);
        for (int i = 0; i < 4; ++i) {
            const Math::Vector3 before = finger;
            finger.y += c.fDirection * 90.0f;
            Core::MouseEventArgs move(0, Core::MouseEventArgs::BUTTON_NONE, Core::MouseEventArgs::PHASE_MOVED, finger,
                                      before);
            scroll->OnTouchMoved(&move, Core::FuiControl::MOVE_INSIDE);
            scroll->Tick(1.0f / 60.0f);
            fMostEmpty = std::max(fMostEmpty, empty());
            ASSERT_LT(empty(), 50.0f) << "dragged, frame " << i;
        }
        Core::MouseEventArgs up(0, 0, Core::MouseEventArgs::PHASE_ENDED, finger, finger);
        scroll->OnTouchEnded(&up, false, true);
        for (int i = 0; i < 240; ++i) {
            scroll->Tick(1.0f / 60.0f);
            fMostEmpty = std::max(fMostEmpty, empty());
            ASSERT_LT(empty(), 50.0f) << "let go, frame " << i;
        }
        EXPECT_GT(fMostEmpty, 40.0f) << "the end came in";
        EXPECT_NEAR(c.fStartOffset, Offset(table).y, 1.2f) << "and went back";
        table->Release();
    }
}

TEST_F(TableViewFixture, CreatedByClassNameEmpty)
{
    CU::Component* const object = CU::ComponentService::getInstance()->CreateObject(Utils::String("Core.FuiTableView"));
    FuiTableView* const table = dynamic_cast<FuiTableView*>(object);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetSize(), Utils::Dim<float>(200.0f, 100.0f));
    EXPECT_EQ(table->GetScrollView()->GetContentSize(), Utils::Dim<float>(200.0f, 101.0f));
    EXPECT_EQ(table->GetStyle().hitEffect, u32(FuiTableView::HIT_BOUNCE));
    object->Release();
}

} // namespace
