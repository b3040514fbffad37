#pragma once
// The shop list, in the town and on the stage select: one tab per item kind,
// forty items a tab with their price, bonuses and "buy" and "equip" buttons,
// the hero's figure holding the worn weapon and the hero's values. Listens to
// the hero data while its window exists.
#include <vector>

#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Vozurur/Windows/voz_HeroStatLabels.h"

namespace Core {
class GameObject;
class ObjTemplate;
} // namespace Core

namespace Vozurur {

class ShopItems;

class wd_game_shop : public Core::FuiWindowDelegate, public HeroStatLabels
{
public:
    // The sequences of a cell's cutscene that show the item's state.
    static constexpr const char* STATE_BUY = "state-buy";           // can be bought
    static constexpr const char* STATE_LOCKED = "state-luck";       // the item before it is not owned
    static constexpr const char* STATE_EQUIP = "state-equip";       // owned, not worn
    static constexpr const char* STATE_EQUIPPED = "state-equipped"; // worn

    wd_game_shop();

    void onCreate() override;

    // Lists the items of the kind (0 weapons to 4 necklaces). The kind shown
    // already, or one outside 0 to 4, changes nothing.
    void selectTab(i32 nTab);
    i32 getCurrentTab() const { return m_nCurrentTab; }

    // Back to the window that opened the shop; in the town play and the map's
    // animations go on again.
    u64 onBack(u64, u64, u64);
    // A tab button; the user value is the kind.
    u64 onTab(u64, u64, u64 nKind);
    // A cell's buttons; the user value is the item's row.
    u64 onBuy(u64, u64, u64 nRow);
    u64 onEquip(u64, u64, u64 nRow);

    void onGolds(u32 nGolds) override;
    void onReliveCoin(u32 nCoins) override;

protected:
    ~wd_game_shop() override = default;

    // A label under the hero panel "state".
    void showStat(const char* name, u32 nValue) const override;

private:
    // The cell object at the position of the list shown, or null.
    Core::GameObject* cellAt(i32 nPosition) const;
    // Restarts the cell's state sequence, not looping; nothing without the cell.
    void showState(i32 nPosition, const char* state) const;
    // The item's state by ownership, the item before it and the worn item.
    static const char* stateOf(i32 nKind, i32 nPosition, i32 nWorn);
    // Fills the template's nodes with the item of the row.
    static void fillCell(Core::ObjTemplate& cell, const ShopItems& items, i32 nRow);
    // The preview's weapon shows the file; "w1" and "w2" restart "stay".
    void showPreviewWeapon(const Utils::String& fileName, bool bRestart) const;
    void setNumber(const char* name, u32 nValue) const;
    // The window's scene is the town ("game").
    bool isWindowInTown() const;

    i32 m_nCurrentTab = -1;
    std::vector<Core::GameObject*> m_Cells; // the list's cell objects by position; the table view owns them
};

} // namespace Vozurur
