#include "Vozurur/Windows/voz_ShopItems.h"

#include "Engine/Runtime/core_EngineFileSystem.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Services/voz_GameSettings.h"

namespace Vozurur {

namespace {

const char* const TABLE_NAME = "data/shop.dbc";

struct KindNames
{
    const char* m_Tab;
    const char* m_Event;
};
const KindNames KIND_NAMES[ShopItems::KIND_COUNT] = {
    {"arm", "weapon"}, {"equipment", "armor"}, {"ornament", "shoes"}, {"ring", "ring"}, {"nacklace", "necklace"},
};

} // namespace

ShopItems::ShopItems()
{
    Utils::DBCFile* const table = Utils::DBCFile::create(Utils::String(TABLE_NAME));
    Vfs::FileSystem* const fileSystem = Core::GetFileSystem();
    if (!fileSystem || !table->load(fileSystem)) {
        Utils::LogError("Shop: cannot load [%s]; the shop shows and sells nothing.", TABLE_NAME);
    } else if (table->getRecordCount() < u32(ROW_COUNT) || table->getFieldCount() < COLUMN_COUNT) {
        Utils::LogError("Shop: [%s] has %u rows of %u columns, %d rows of %u are needed; the shop shows and sells nothing.",
                        TABLE_NAME, table->getRecordCount(), table->getFieldCount(), ROW_COUNT, u32(COLUMN_COUNT));
    } else {
        m_pTable = table;
        return;
    }
    Utils::DBCFile::release(table);
}

ShopItems::~ShopItems()
{
    Utils::DBCFile::release(m_pTable);
}

const char* ShopItems::TabName(i32 nKind)
{
    return IsKind(nKind) ? KIND_NAMES[nKind].m_Tab : "";
}

const char* ShopItems::EventName(i32 nKind)
{
    return IsKind(nKind) ? KIND_NAMES[nKind].m_Event : "";
}

bool ShopItems::IsOwned(u32 nItemId)
{
    return GameSettings()->GetInt(Utils::String::Format("w%d", i32(nItemId)), 0) != 0;
}

void ShopItems::MarkOwned(u32 nItemId)
{
    GameSettings()->SetInt(Utils::String::Format("w%d", i32(nItemId)), 1);
}

i32 ShopItems::WornPosition(i32 nKind)
{
    if (!IsKind(nKind))
        return -1;
    const u32 nId = HeroData::getInstance()->m_Equipment[nKind];
    if (nId == 0)
        return -1;
    if (nId / ID_STRIDE != u32(nKind) || nId % ID_STRIDE == 0 || nId % ID_STRIDE > u32(ITEMS_PER_KIND)) {
        Utils::LogError("Shop: the worn item %u is no item of kind %d; none is shown worn.", nId, nKind);
        return -1;
    }
    return i32(nId % ID_STRIDE) - 1;
}

void ShopItems::wear(i32 nRow, bool bHero) const
{
    if (!isLoaded() || !IsRow(nRow))
        return;
    const Utils::DBCFile::Record item = row(nRow);
    const i32 nKind = KindOfRow(nRow);
    HeroData* const hero = HeroData::getInstance();
    hero->m_Equipment[nKind] = item.getUInt32(COLUMN_ID);
    hero->save();
    hero->updateStats(false);
    if (hero->m_nCurrentHP > hero->m_nMaxHP)
        hero->setCurrentHP(hero->m_nMaxHP);
    if (nKind != KIND_WEAPON || !bHero)
        return;
    Player* const player = AMode::getInstance()->m_pPlayer;
    if (!player)
        return;
    if (player->m_pWeapon)
        player->m_pWeapon->setFileName(item.getString(COLUMN_SPRITE));
    player->applyWeaponSpeed();
}

} // namespace Vozurur
