#pragma once
// The shop's items: five kinds of forty, their rows in "data/shop.dbc", their
// ids, the owned marks in the settings store and wearing one. Shared by the
// shop list and the buy confirmation.
#include "Tier0/Utils/util_DBCFile.h"
#include "Tier0/Utils/util_String.h"

namespace Vozurur {

class ShopItems
{
public:
    static constexpr i32 KIND_COUNT = 5;      // weapon, armor, shoes, ring, necklace (the hero data's slots)
    static constexpr i32 ITEMS_PER_KIND = 40; // positions 0 to 39
    static constexpr i32 ROW_COUNT = KIND_COUNT * ITEMS_PER_KIND;
    static constexpr u32 ID_STRIDE = 100;     // item id = kind × 100 + position + 1
    static constexpr i32 KIND_WEAPON = 0;

    // Columns of the item table the windows read.
    enum Column : u32
    {
        COLUMN_ID = 0,        // the item id, the row's key
        COLUMN_NAME = 2,      // language key of the item's name
        COLUMN_ICON = 3,      // icon image file
        COLUMN_SPRITE = 4,    // weapon sprite file
        COLUMN_PRICE = 5,     // golds
        COLUMN_DAMAGE = 6,
        COLUMN_SPEED = 7,
        COLUMN_STRENGTH = 8,
        COLUMN_STAMINA = 9,
        COLUMN_DEXTERITY = 10,
        COLUMN_COUNT = 11     // the columns the windows need
    };

    // Loads "data/shop.dbc"; a table that does not load, or has fewer than 200
    // rows or 11 columns, is refused (logged) and the shop changes nothing.
    ShopItems();
    ~ShopItems();
    ShopItems(const ShopItems&) = delete;
    ShopItems& operator=(const ShopItems&) = delete;

    bool isLoaded() const { return m_pTable != nullptr; }
    // The row's record; the caller checks isLoaded and IsRow first.
    Utils::DBCFile::Record row(i32 nRow) const { return m_pTable->getRecord(u32(nRow)); }

    static bool IsKind(i64 nKind) { return nKind >= 0 && nKind < KIND_COUNT; }
    static bool IsRow(i64 nRow) { return nRow >= 0 && nRow < ROW_COUNT; }
    static i32 KindOfRow(i32 nRow) { return nRow / ITEMS_PER_KIND; }
    static i32 PositionOfRow(i32 nRow) { return nRow % ITEMS_PER_KIND; }
    static u32 ItemId(i32 nKind, i32 nPosition) { return u32(nKind) * ID_STRIDE + u32(nPosition) + 1; }
    // The tab button of the kind ("arm", "equipment", "ornament", "ring", "nacklace").
    static const char* TabName(i32 nKind);
    // The analytics event of a buy of the kind ("weapon", "armor", ...).
    static const char* EventName(i32 nKind);

    // Owned items are the settings entries "w<id>" set to 1.
    static bool IsOwned(u32 nItemId);
    static void MarkOwned(u32 nItemId);
    // The position of the worn item of the kind, or -1 when none is worn or
    // the saved id names no item of the kind (a damaged settings file).
    static i32 WornPosition(i32 nKind);

    // Wears the item of the row: the hero data's worn id of its kind, saved;
    // the stats again without a refill, the health cut to the new maximum
    // (listeners told). With bHero, a weapon also goes to the hero on the
    // stage (sprite and attack speed) when there is one.
    void wear(i32 nRow, bool bHero) const;

private:
    Utils::DBCFile* m_pTable = nullptr;
};

} // namespace Vozurur
