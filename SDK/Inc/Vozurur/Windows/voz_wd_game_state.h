#pragma once
// The hero's stats, opened from the pause window in the town and on a stage:
// level, experience, maximum health, damage, critical value, strength,
// stamina and dexterity as whole numbers. Listens to the hero data while its
// window exists; "back" returns to the pause window with play still paused.
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Vozurur/Game/voz_HeroData.h"

namespace Vozurur {

class wd_game_state : public Core::FuiWindowDelegate, public HeroData::Listener
{
public:
    wd_game_state() = default;

    // Binds the panel and "back", fills the labels by listening, logs "state".
    void onCreate() override;
    // Pushes "pause".
    u64 onBack(u64, u64, u64);

    void onLevel(u32 nLevel) override;
    void onExp(u32 nExp, u32 nExpToNext) override;
    void onMaxHP(u32 nMaxHP) override;
    void onCritical(u32 nCritical) override;
    void onDamage(u32 nDamage) override;
    void onStrength(u32 nStrength) override;
    void onStamina(u32 nStamina) override;
    void onDexterity(u32 nDexterity) override;

protected:
    ~wd_game_state() override = default;

private:
    // A label the window file lacks is skipped.
    void ShowNumber(const char* control, u32 nValue) const;
};

} // namespace Vozurur
