#pragma once
// The town's heal offer (key "game~ask"), shown over the town with play
// stopped: "yes" pays the level's price in golds for full health, "no"
// declines; either goes back to the town with play running.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_game_ask : public Core::FuiWindowDelegate
{
public:
    // Column of "data/exp.dbc" holding a level's heal price in golds.
    static constexpr u32 PRICE_COLUMN = 6;

    wd_game_ask() = default;

    void onCreate() override;

    // Pays and heals when the golds reach the price; else nothing at all.
    u64 onYes(u64, u64, u64);
    u64 onNo(u64, u64, u64);

    u32 getHealPrice() const { return m_nHealPrice; }
    bool hasHealPrice() const { return m_bPriceKnown; }

protected:
    ~wd_game_ask() override = default;

private:
    // Play running again, the town on top, the banner back.
    void backToTown();

    u32 m_nHealPrice = 0;
    bool m_bPriceKnown = false; // the table had the level's price: without it "yes" refuses
};

} // namespace Vozurur
