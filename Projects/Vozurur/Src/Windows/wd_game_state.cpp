#include "Vozurur/Windows/voz_wd_game_state.h"

#include "Engine/Director/core_Scene.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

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

void wd_game_state::ShowNumber(const char* control, u32 nValue) const
{
    SetNumberLabel(GetWindow(), control, i32(nValue));
}

void wd_game_state::onLevel(u32 nLevel)
{
    ShowNumber("lev_00", nLevel);
}

void wd_game_state::onExp(u32 nExp, u32 nExpToNext)
{
    ShowNumber("exp", nExp);
    ShowNumber("next", nExpToNext);
}

void wd_game_state::onMaxHP(u32 nMaxHP)
{
    ShowNumber("health", nMaxHP);
}

void wd_game_state::onCritical(u32 nCritical)
{
    ShowNumber("critocal", nCritical);
}

void wd_game_state::onDamage(u32 nDamage)
{
    ShowNumber("damage", nDamage);
}

void wd_game_state::onStrength(u32 nStrength)
{
    ShowNumber("strength", nStrength);
}

void wd_game_state::onStamina(u32 nStamina)
{
    ShowNumber("stamina", nStamina);
}

void wd_game_state::onDexterity(u32 nDexterity)
{
    ShowNumber("dexterity", nDexterity);
}

} // namespace Vozurur
