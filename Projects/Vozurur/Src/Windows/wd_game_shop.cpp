#include "Vozurur/Windows/voz_wd_game_shop.h"

#include "Engine/Classes/core_EngineClass.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Render/core_ISceneDirector.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_ObjTemplate.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Engine/UI/core_FuiButton.h"
#include "Engine/UI/core_FuiTableView.h"
#include "Engine/UI/core_FuiView.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Services/voz_PadState.h"
#include "Vozurur/Windows/voz_ShopItems.h"
#include "Vozurur/Windows/voz_MenuServices.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

namespace {

const char* const TOWN_SCENE = "game";
const char* const TABLE_VIEW = "tableview";
const char* const HERO_PANEL = "state";
const char* const FIGURE = "w1";
const char* const WEAPON = "w2";
const char* const STAY = "stay";
const HeroStatLabels::Names STAT_LABELS = {"Node-24",  "health",  "critical", "damage",
                                           "strength", "stamina", "dexterity"};

// The two bonus lines a cell shows: the first bonus always, the second only
// when it is not 0; with the first 0 the second moves up. Weapons show both.
struct BonusLines
{
    u32 m_nFirstColumn;
    const char* m_FirstKey;
    u32 m_nSecondColumn;
    const char* m_SecondKey;
    bool m_bAlwaysBoth;
};
const BonusLines BONUS_LINES[ShopItems::KIND_COUNT] = {
    {ShopItems::COLUMN_DAMAGE, "dam", ShopItems::COLUMN_SPEED, "spd", true},
    {ShopItems::COLUMN_STRENGTH, "str", ShopItems::COLUMN_STAMINA, "sta", false},
    {ShopItems::COLUMN_STRENGTH, "str", ShopItems::COLUMN_DEXTERITY, "dex", false},
    {ShopItems::COLUMN_STAMINA, "sta", ShopItems::COLUMN_DEXTERITY, "dex", false},
    {ShopItems::COLUMN_STRENGTH, "str", ShopItems::COLUMN_DEXTERITY, "dex", false},
};

Utils::String Number(i32 nValue)
{
    return Utils::String::Format("%d", nValue);
}

const Utils::String& Text(const char* key)
{
    return Core::LanguagePack::getInstance()->GetString(Utils::String(key));
}

Core::Animatable* AnimatableOf(Core::Node* node)
{
    return node ? node->getAttachedObject() : nullptr;
}

// The director's current scene when it is the town, else null.
Core::CScene* TownScene()
{
    Core::ISceneDirector* const director = Core::__PTR_GLOBAL->pDirector;
    Core::CScene* const scene = director ? director->GetCurrentScene() : nullptr;
    return scene && scene->GetName() == TOWN_SCENE ? scene : nullptr;
}

} // namespace

wd_game_shop::wd_game_shop() : HeroStatLabels(STAT_LABELS)
{
}

void wd_game_shop::onCreate()
{
    Core::FuiWindow* const window = GetWindow();
    PlayButtonSound();
    CatchBackground(FindBackground(window, "##bg"));
    BindControl(this, "#bg", EVENT_CLICK, &wd_game_shop::onBack);
    BindControl(this, "back", EVENT_CLICK, &wd_game_shop::onBack);
    for (i32 nKind = 0; nKind < ShopItems::KIND_COUNT; ++nKind)
        BindControl(this, ShopItems::TabName(nKind), EVENT_CLICK, &wd_game_shop::onTab, u64(nKind));
    ListenToHero(this);

    m_nCurrentTab = -1;
    selectTab(0);

    // The preview holds the worn weapon (its row is its position).
    const i32 nWorn = ShopItems::WornPosition(ShopItems::KIND_WEAPON);
    if (nWorn >= 0) {
        const ShopItems items;
        if (items.isLoaded())
            showPreviewWeapon(items.row(nWorn).getString(ShopItems::COLUMN_SPRITE), false);
    }
    Core::Node* const panel = window ? window->GetControl(Utils::String(HERO_PANEL)) : nullptr;
    for (const char* part : {FIGURE, WEAPON})
        if (Core::Animatable* const animatable = AnimatableOf(panel ? panel->getChild(Utils::String(part)) : nullptr))
            animatable->playAnimation(Utils::String(STAY), true);

    PadState::getInstance()->reset();
    PauseMapAnimations(TownScene(), true);
    Aux::AdBannerLoader::getInstance()->SetVisible(false);
}

void wd_game_shop::selectTab(i32 nTab)
{
    if (nTab == m_nCurrentTab)
        return;
    if (!ShopItems::IsKind(nTab)) {
        Utils::LogError("wd_game_shop: there is no tab %d; the list stays as it is.", nTab);
        return;
    }
    m_nCurrentTab = nTab;
    Core::FuiWindow* const window = GetWindow();
    if (!window)
        return;
    for (i32 nKind = 0; nKind < ShopItems::KIND_COUNT; ++nKind)
        if (Core::FuiButton* const tab = window->GetControlOf<Core::FuiButton>(Utils::String(ShopItems::TabName(nKind))))
            tab->SetToggled(nKind == nTab);

    Core::FuiTableView* const table = window->GetTableView(Utils::String(TABLE_VIEW));
    m_Cells.clear();
    if (!table) {
        Utils::LogError("wd_game_shop: the window has no table view \"%s\"; no items are listed.", TABLE_VIEW);
        return;
    }
    std::vector<Core::FuiTableView::TableViewCell> cells;
    Core::ObjTemplate design;
    const ShopItems items;
    if (!design.load(table->GetTemplate()))
        Utils::LogError("wd_game_shop: the cell template [%s] does not load; no items are listed.",
                        table->GetTemplate().c_str());
    u32 nScrollRow = Core::FuiTableView::NONE;
    if (design.isLoaded() && items.isLoaded()) {
        const i32 nWorn = ShopItems::WornPosition(nTab);
        cells.reserve(ShopItems::ITEMS_PER_KIND);
        m_Cells.reserve(ShopItems::ITEMS_PER_KIND);
        for (i32 nPosition = 0; nPosition < ShopItems::ITEMS_PER_KIND; ++nPosition) {
            const i32 nRow = nTab * ShopItems::ITEMS_PER_KIND + nPosition;
            fillCell(design, items, nRow);
            Core::FuiTableView::TableViewCell cell;
            design.createCell(cell);
            cells.push_back(cell);
            Core::GameObject* object = nullptr;
            if (const Core::FuiView* const view = dynamic_cast<Core::FuiView*>(cell.control))
                for (CU::Component* const child : view->GetContentNode()->getChildren())
                    if ((object = dynamic_cast<Core::GameObject*>(child)) != nullptr)
                        break;
            m_Cells.push_back(object);
            if (!object)
                continue;
            const char* const state = stateOf(nTab, nPosition, nWorn);
            if (Core::CutScene* const cutScene = object->getCutScene())
                cutScene->playAnimation(Utils::String(state), false);
            // The row above the worn item opens at the list's top. The table
            // puts the row it scrolls to just above its top edge, so that is
            // the row two above; the first two items need no scroll.
            if (state == STATE_EQUIPPED && nPosition >= 2)
                nScrollRow = u32(nPosition - 2);
            BindNode(object->findNode(Utils::String("buy")), EVENT_CLICK, this, &wd_game_shop::onBuy, u64(nRow));
            BindNode(object->findNode(Utils::String("equip")), EVENT_CLICK, this, &wd_game_shop::onEquip, u64(nRow));
        }
    }
    table->SetCells(cells);
    table->ScrollToCell(nScrollRow);
}

void wd_game_shop::fillCell(Core::ObjTemplate& cell, const ShopItems& items, i32 nRow)
{
    const Utils::DBCFile::Record item = items.row(nRow);
    const BonusLines& lines = BONUS_LINES[ShopItems::KindOfRow(nRow)];
    cell.setValue(Utils::String("wepname"), Core::LanguagePack::getInstance()->GetString(item.getString(ShopItems::COLUMN_NAME)));
    cell.setValue(Utils::String("wepmoney"), Number(item.getInt32(ShopItems::COLUMN_PRICE)));
    cell.setValue(Utils::String("icon"), item.getString(ShopItems::COLUMN_ICON));
    const i32 nFirst = item.getInt32(lines.m_nFirstColumn);
    const i32 nSecond = item.getInt32(lines.m_nSecondColumn);
    Utils::String des1, property1, des2, property2;
    if (lines.m_bAlwaysBoth || nFirst != 0) {
        des1 = Number(nFirst);
        property1 = Text(lines.m_FirstKey);
        if (lines.m_bAlwaysBoth || nSecond != 0) {
            des2 = Number(nSecond);
            property2 = Text(lines.m_SecondKey);
        }
    } else {
        des1 = Number(nSecond);
        property1 = Text(lines.m_SecondKey);
    }
    cell.setValue(Utils::String("des1"), des1);
    cell.setValue(Utils::String("property1"), property1);
    cell.setValue(Utils::String("des2"), des2);
    cell.setValue(Utils::String("property2"), property2);
}

const char* wd_game_shop::stateOf(i32 nKind, i32 nPosition, i32 nWorn)
{
    if (ShopItems::IsOwned(ShopItems::ItemId(nKind, nPosition)))
        return nPosition == nWorn ? STATE_EQUIPPED : STATE_EQUIP;
    if (nPosition == 0 || ShopItems::IsOwned(ShopItems::ItemId(nKind, nPosition - 1)))
        return STATE_BUY;
    return STATE_LOCKED;
}

Core::GameObject* wd_game_shop::cellAt(i32 nPosition) const
{
    return nPosition >= 0 && size_t(nPosition) < m_Cells.size() ? m_Cells[size_t(nPosition)] : nullptr;
}

void wd_game_shop::showState(i32 nPosition, const char* state) const
{
    Core::GameObject* const cell = cellAt(nPosition);
    Core::CutScene* const cutScene = cell ? cell->getCutScene() : nullptr;
    if (!cutScene)
        return;
    // Two states asked in one frame (a worn item worn again) would both run
    // and the one stepped last would show: only the newest may run.
    for (const char* other : {STATE_BUY, STATE_LOCKED, STATE_EQUIP, STATE_EQUIPPED})
        if (Core::Animation* const sequence = cutScene->getAnimation(Utils::String(other)))
            if (other != state && cutScene->isAnimationRunning(sequence))
                cutScene->stopAnimation(sequence);
    cutScene->restartAnimation(Utils::String(state), false);
}

u64 wd_game_shop::onTab(u64, u64, u64 nKind)
{
    selectTab(i32(nKind));
    return 0;
}

u64 wd_game_shop::onBuy(u64, u64, u64 nRowValue)
{
    const i32 nRow = i32(nRowValue);
    if (!ShopItems::IsRow(i64(nRowValue)))
        return 0;
    const ShopItems items;
    if (!items.isLoaded())
        return 0;
    const i32 nKind = ShopItems::KindOfRow(nRow);
    const i32 nPosition = ShopItems::PositionOfRow(nRow);
    const u32 nItemId = items.row(nRow).getUInt32(ShopItems::COLUMN_ID);
    // The cell's sequences hide "buy" where it does not apply; a cell that
    // leaves it touchable must not sell an item twice or out of order.
    if (ShopItems::IsOwned(nItemId)) {
        Utils::LogError("wd_game_shop: item %u is owned already; nothing is bought.", nItemId);
        return 0;
    }
    if (nPosition > 0 && !ShopItems::IsOwned(items.row(nRow - 1).getUInt32(ShopItems::COLUMN_ID))) {
        Utils::LogError("wd_game_shop: item %u is locked until the one before it is bought.", nItemId);
        return 0;
    }
    const u32 nPrice = items.row(nRow).getUInt32(ShopItems::COLUMN_PRICE);
    HeroData* const hero = HeroData::getInstance();
    if (hero->m_nGolds < nPrice)
        return 0;
    if (nKind == m_nCurrentTab && nPosition < ShopItems::ITEMS_PER_KIND - 1)
        showState(nPosition + 1, STATE_BUY);
    hero->setGolds(hero->m_nGolds - nPrice);
    ShopItems::MarkOwned(nItemId);
    hero->save();
    onEquip(0, 0, nRowValue);
    Aux::AnalyticsMgr::getInstance()->LogEvent(Utils::String(ShopItems::EventName(nKind)),
                                               Utils::String::Format("weapon-%d", nPosition + 1));
    return 0;
}

u64 wd_game_shop::onEquip(u64, u64, u64 nRowValue)
{
    const i32 nRow = i32(nRowValue);
    if (!ShopItems::IsRow(i64(nRowValue)))
        return 0;
    const ShopItems items;
    if (!items.isLoaded())
        return 0;
    const i32 nKind = ShopItems::KindOfRow(nRow);
    const u32 nItemId = items.row(nRow).getUInt32(ShopItems::COLUMN_ID);
    if (!ShopItems::IsOwned(nItemId)) {
        Utils::LogError("wd_game_shop: item %u is not owned; it cannot be worn.", nItemId);
        return 0;
    }
    // Cells are touched only while the list shows the item's kind.
    const bool bListed = nKind == m_nCurrentTab;
    if (bListed)
        showState(ShopItems::WornPosition(nKind), STATE_EQUIP);
    items.wear(nRow, isWindowInTown());
    if (nKind == ShopItems::KIND_WEAPON)
        showPreviewWeapon(items.row(nRow).getString(ShopItems::COLUMN_SPRITE), true);
    if (bListed)
        showState(ShopItems::WornPosition(nKind), STATE_EQUIPPED);
    HeroData::getInstance()->refreshListener(this);
    return 0;
}

u64 wd_game_shop::onBack(u64, u64, u64)
{
    if (Core::CScene* const town = TownScene()) {
        AMode::getInstance()->resume();
        PauseMapAnimations(town, false);
    }
    if (Core::CScene* const scene = GetScene())
        scene->PopWindow(Utils::String());
    Aux::AdBannerLoader::getInstance()->SetVisible(true);
    return 0;
}

bool wd_game_shop::isWindowInTown() const
{
    const Core::CScene* const scene = GetScene();
    return scene && scene->GetName() == TOWN_SCENE;
}

void wd_game_shop::showPreviewWeapon(const Utils::String& fileName, bool bRestart) const
{
    Core::FuiWindow* const window = GetWindow();
    Core::Node* const panel = window ? window->GetControl(Utils::String(HERO_PANEL)) : nullptr;
    if (!panel)
        return;
    Core::Node* const weapon = panel->getChild(Utils::String(WEAPON));
    if (Core::Sprite* const sprite = weapon ? dynamic_cast<Core::Sprite*>(weapon->getAttachedObject()) : nullptr)
        sprite->setFileName(fileName);
    if (!bRestart)
        return;
    for (const char* part : {FIGURE, WEAPON})
        if (Core::Animatable* const animatable = AnimatableOf(panel->getChild(Utils::String(part))))
            animatable->restartAnimation(Utils::String(STAY), true);
}

void wd_game_shop::setNumber(const char* name, u32 nValue) const
{
    SetNumberLabel(GetWindow(), name, i32(nValue));
}

void wd_game_shop::showStat(const char* name, u32 nValue) const
{
    Core::FuiWindow* const window = GetWindow();
    Core::Node* const panel = window ? window->GetControl(Utils::String(HERO_PANEL)) : nullptr;
    SetNumberLabel(panel ? panel->getChild(Utils::String(name)) : nullptr, i32(nValue));
}

void wd_game_shop::onGolds(u32 nGolds) { setNumber("money", nGolds); }
void wd_game_shop::onReliveCoin(u32 nCoins) { setNumber("revive", nCoins); }

} // namespace Vozurur
