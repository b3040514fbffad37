#pragma once
// The buy confirmation (key "game~sure"): "yes" buys and wears the pending
// item, "no" does not; both return to the shop on the item's kind.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_game_determine : public Core::FuiWindowDelegate
{
public:
    static constexpr i32 NO_ITEM = -1;

    wd_game_determine() = default;

    void onCreate() override;

    // The item asked about, as its row in the item table; set after the window
    // is created. Without a valid row both buttons only return to the shop.
    void setPendingRow(i32 nRow) { m_nPendingRow = nRow; }
    i32 getPendingRow() const { return m_nPendingRow; }

    // Buys and wears the item when the golds reach its price, then returns.
    u64 onYes(u64, u64, u64);
    u64 onNo(u64, u64, u64);

protected:
    ~wd_game_determine() override = default;

private:
    // Pushes the shop and shows the pending item's kind (weapons without one).
    void returnToShop() const;

    i32 m_nPendingRow = NO_ITEM;
};

} // namespace Vozurur
