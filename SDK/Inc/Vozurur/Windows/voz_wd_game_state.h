#pragma once
// The hero's stats, opened from the pause window in the town and on a stage:
// level, experience, maximum health, damage, critical value, strength,
// stamina and dexterity as whole numbers. Listens to the hero data while its
// window exists; "back" returns to the pause window with play still paused.
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Vozurur/Windows/voz_HeroStatLabels.h"

namespace Vozurur {

class wd_game_state : public Core::FuiWindowDelegate, public HeroStatLabels
{
public:
    wd_game_state();

    // Binds the panel and "back", fills the labels by listening, logs "state".
    void onCreate() override;
    // Pushes "pause".
    u64 onBack(u64, u64, u64);

    void onExp(u32 nExp, u32 nExpToNext) override;

protected:
    ~wd_game_state() override = default;

    // A label the window file lacks is skipped.
    void showStat(const char* control, u32 nValue) const override;
};

} // namespace Vozurur
