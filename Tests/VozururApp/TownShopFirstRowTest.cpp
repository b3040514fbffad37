// The town's shop opened in Chinese, chosen in the options on the title, over
// a saved game in which the hero wears a weapon of the list: the weapon list
// opens with the row above the worn weapon as its top row, whole inside the
// list's view; with the first weapon worn, or the second, the first row is
// the top one. Read from where the rows are on the screen.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Engine/UI/core_FuiScrollView.h"
#include "Engine/UI/core_FuiTableView.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Vozurur/Windows/voz_ShopItems.h"

#include "TownShop.h"

namespace {

using Vozurur::ShopItems;

class ShopFirstRow : public ShippedGame::TownShop
{
protected:
    static constexpr u32 NONE = ~0u;
    // Rows meet the view's edges on whole units; this is room for rounding.
    static constexpr float EDGE = 0.5f;

    // A later launch over a saved game in which the hero owns the first
    // nOwned weapons and wears the one at nWorn (from 0), Chinese chosen on
    // the title, into the town, and its "shop" button tapped.
    void OpenTheShopInChinese(i32 nWorn, i32 nOwned)
    {
        SavedEntries saved;
        for (i32 nPosition = 0; nPosition < nOwned; ++nPosition)
            saved.emplace_back(Utils::String::Format("w%u", ShopItems::ItemId(ShopItems::KIND_WEAPON, nPosition)).c_str(),
                               1);
        saved.emplace_back("arm", i32(ShopItems::ItemId(ShopItems::KIND_WEAPON, nWorn)));
        OpenTheShopOver(saved, ShippedGame::CHINESE_NAME);
    }

    // Where the row lies on the screen, its lower and upper edge.
    static std::pair<float, float> RowOnScreen(u32 nRow)
    {
        const float fBottom = Table()->GetCellView(nRow)->getDerivedPosition().y;
        return {fBottom, fBottom + Table()->m_Cells[nRow].height};
    }
    // The first row lying whole inside the list's view.
    static u32 FirstWholeRow()
    {
        const Core::FuiRect view = Table()->GetScrollView()->GetScreenRect();
        for (u32 nRow = 0; nRow < Table()->m_Cells.size(); ++nRow) {
            const std::pair<float, float> row = RowOnScreen(nRow);
            if (row.first >= view.bottom - EDGE && row.second <= view.top + EDGE)
                return nRow;
        }
        return NONE;
    }
    static std::string TextOf(u32 nRow, const char* name)
    {
        const Core::Node* const node = Part(nRow, name);
        const Core::TextLabel* const label = node ? dynamic_cast<Core::TextLabel*>(node->getAttachedObject()) : nullptr;
        return label ? std::string(label->getShownText().c_str()) : std::string("(no label)");
    }
};

} // namespace

TEST_F(ShopFirstRow, InChineseTheWeaponListOpensWithTheRowAboveTheWornWeaponAtItsTop)
{
    m_nDrawnFrameInterval = 10;
    struct Case
    {
        i32 nWorn, nOwned;
        u32 nTopRow; // the row wholly at the top of the view; NONE: the list's end rests on the view's bottom
    };
    const Case cases[] = {
        {0, 1, 0},      // a new hero's weapon
        {0, 2, 0},      // the second bought, the first worn again
        {1, 2, 0},      // the second worn: the first, with its equip button, at the top
        {2, 3, 1},      // the second at the top, the first scrolled away
        {10, 11, 9},
        {39, 40, NONE}, // the last: the row above it lies in the list's last screenful
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("weapon " + std::to_string(c.nWorn + 1) + " worn, " + std::to_string(c.nOwned) + " owned");
        ASSERT_NO_FATAL_FAILURE(OpenTheShopInChinese(c.nWorn, c.nOwned));
        ASSERT_EQ(u32(ShopItems::ITEMS_PER_KIND), Table()->m_Cells.size());
        const Core::FuiRect view = Table()->GetScrollView()->GetScreenRect();
        const u32 nLast = u32(ShopItems::ITEMS_PER_KIND) - 1;
        if (c.nTopRow == NONE) {
            EXPECT_NEAR(view.bottom, RowOnScreen(nLast).first, EDGE) << "the last row on the view's bottom";
            EXPECT_LT(FirstWholeRow(), u32(c.nWorn)) << "the row above the worn weapon in view";
            continue;
        }
        EXPECT_EQ(c.nTopRow, FirstWholeRow());
        EXPECT_NEAR(view.top, RowOnScreen(c.nTopRow).second, EDGE) << "the row's upper edge on the view's top";
        if (c.nTopRow == 0) {
            EXPECT_EQ("木剑", TextOf(0, "wepname"));
            const Core::Node* const mark = Part(0, c.nWorn == 0 ? "worn" : "equip");
            ASSERT_NE(nullptr, mark);
            EXPECT_TRUE(mark->isVisible());
        }
    }
}
