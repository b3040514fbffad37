#include "Vozurur/Windows/voz_wd_game_state.h"

#include "Engine/Director/core_Scene.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

namespace {

const HeroStatLabels::Names STAT_LABELS = {"lev_00", "health", "critocal", "damage", "strength", "stamina", "dexterity"};

} // namespace

wd_game_state::wd_game_state() : HeroStatLabels(STAT_LABELS)
{
}

void wd_game_state::onCreate()
{
    CatchBackground(FindBackground(GetWindow(), "##bg-bg"));
    BindControl(this, "#bg", EVENT_CLICK, &wd_game_state::onBack);
    BindControl(this, "back", EVENT_CLICK, &wd_game_state::onBack);
    ListenToHero(this);
    Aux::AnalyticsMgr::getInstance()->LogEvent(Utils::String("state"), Utils::String("state"));
}

u64 wd_game_state::onBack(u64, u64, u64)
{
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String("pause"));
    return 0;
}

void wd_game_state::showStat(const char* control, u32 nValue) const
{
    SetNumberLabel(GetWindow(), control, i32(nValue));
}

void wd_game_state::onExp(u32 nExp, u32 nExpToNext)
{
    showStat("exp", nExp);
    showStat("next", nExpToNext);
}

} // namespace Vozurur
