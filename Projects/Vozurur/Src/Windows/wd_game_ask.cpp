#include "Vozurur/Windows/voz_wd_game_ask.h"

#include <cstdio>

#include "Engine/Director/core_Scene.h"
#include "Engine/Runtime/core_EngineFileSystem.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/UI/core_FuiWindow.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Services/voz_PadState.h"
#include "Vozurur/Services/voz_SoundMgr.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

namespace {

const char* const PRICE_TABLE = "data/exp.dbc";
const char* const HEAL_SOUND = "sound/hp.ogg";

// The heal price of the level index; false, logged, when the table cannot
// tell it (no file, no row for the level, no price column).
bool ReadHealPrice(u32 nLevel, u32& nPrice)
{
    Utils::DBCFile* const table = Utils::DBCFile::create(Utils::String(PRICE_TABLE));
    Vfs::FileSystem* const fileSystem = Core::GetFileSystem();
    const bool bLoaded = fileSystem && table->load(fileSystem);
    const bool bFound = bLoaded && nLevel < table->getRecordCount() && wd_game_ask::PRICE_COLUMN < table->getFieldCount();
    if (bFound)
        nPrice = table->getRecord(nLevel).getUInt32(wd_game_ask::PRICE_COLUMN);
    else
        Utils::LogError("wd_game_ask: [%s] has no heal price for level index [%u]; healing is refused.", PRICE_TABLE,
                        nLevel);
    Utils::DBCFile::release(table);
    return bFound;
}

} // namespace

void wd_game_ask::onCreate()
{
    PlayButtonSound();
    Core::FuiWindow* const window = GetWindow();
    Core::Node* const panel = window ? window->GetControl(Utils::String("ask")) : nullptr;
    CatchBackground(FindBackground(window, "ask", "#bg"));
    BindNode(ChildOf(panel, "yes"), EVENT_CLICK, this, &wd_game_ask::onYes);
    BindNode(ChildOf(panel, "no"), EVENT_CLICK, this, &wd_game_ask::onNo);

    m_bPriceKnown = ReadHealPrice(HeroData::getInstance()->m_nLevel, m_nHealPrice);
    if (m_bPriceKnown)
        SetNumberLabel(ChildOf(ChildOf(panel, "z-info"), "hpcoin"), i32(m_nHealPrice));

    PadState::getInstance()->reset();
    Aux::AdBannerLoader::getInstance()->SetVisible(false);
}

u64 wd_game_ask::onYes(u64, u64, u64)
{
    HeroData* const hero = HeroData::getInstance();
    if (!m_bPriceKnown || hero->m_nGolds < m_nHealPrice)
        return 0;
    SoundMgr::getInstance()->playSound(Utils::String(HEAL_SOUND), 1.0f, 1.0f);
    char level[16];
    std::snprintf(level, sizeof(level), "%d", i32(hero->m_nLevel + 1));
    Aux::AnalyticsMgr::getInstance()->LogEvent(Utils::String("recovery"), Utils::String(level));
    hero->setGolds(hero->m_nGolds - m_nHealPrice);
    hero->save();
    hero->restoreHP();
    hero->tellCurrentHP();
    backToTown();
    return 0;
}

u64 wd_game_ask::onNo(u64, u64, u64)
{
    backToTown();
    return 0;
}

void wd_game_ask::backToTown()
{
    AMode::getInstance()->resume();
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String(Core::FuiWindow::MAIN_WINDOW));
    Aux::AdBannerLoader::getInstance()->SetVisible(true);
}

} // namespace Vozurur
