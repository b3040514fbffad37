#include "Vozurur/Windows/voz_wd_game_determine.h"

#include "Engine/Director/core_Scene.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Windows/voz_ShopItems.h"
#include "Vozurur/Windows/voz_WindowBinding.h"
#include "Vozurur/Windows/voz_wd_game_shop.h"

namespace Vozurur {

void wd_game_determine::onCreate()
{
    BindControl(this, "yes", EVENT_CLICK, &wd_game_determine::onYes);
    BindControl(this, "no", EVENT_CLICK, &wd_game_determine::onNo);
}

u64 wd_game_determine::onYes(u64, u64, u64)
{
    const i32 nRow = m_nPendingRow;
    if (!ShopItems::IsRow(nRow)) {
        Utils::LogError("wd_game_determine: no item is pending (row %d); nothing is bought.", nRow);
        returnToShop();
        return 0;
    }
    const ShopItems items;
    if (items.isLoaded()) {
        const Utils::DBCFile::Record item = items.row(nRow);
        const u32 nPrice = item.getUInt32(ShopItems::COLUMN_PRICE);
        HeroData* const hero = HeroData::getInstance();
        // Too few golds buy nothing: the golds must not wrap round.
        if (hero->m_nGolds >= nPrice) {
            hero->setGolds(hero->m_nGolds - nPrice);
            ShopItems::MarkOwned(item.getUInt32(ShopItems::COLUMN_ID));
            items.wear(nRow, true);
        }
    }
    returnToShop();
    return 0;
}

u64 wd_game_determine::onNo(u64, u64, u64)
{
    returnToShop();
    return 0;
}

void wd_game_determine::returnToShop() const
{
    Core::CScene* const scene = GetScene();
    if (!scene)
        return;
    scene->PushWindow(Utils::String("shop"));
    const Core::FuiWindow* const shop = scene->FindWindow(Utils::String("shop"));
    wd_game_shop* const list = shop ? dynamic_cast<wd_game_shop*>(shop->GetDelegate()) : nullptr;
    if (list && ShopItems::IsRow(m_nPendingRow))
        list->selectTab(ShopItems::KindOfRow(m_nPendingRow));
}

} // namespace Vozurur
