#pragma once
// The hero's stats, in the town and on the stage select.
// Listens to the hero data while its window exists.
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Vozurur/Game/voz_HeroData.h"

namespace Vozurur {

class wd_game_state : public Core::FuiWindowDelegate, public HeroData::Listener
{
public:
    wd_game_state() = default;

    void onCreate() override;

protected:
    ~wd_game_state() override = default;
};

} // namespace Vozurur
