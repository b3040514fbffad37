#pragma once
// The equipment store.
// Listens to the hero data while its window exists.
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Vozurur/Game/voz_HeroData.h"

namespace Vozurur {

class wd_game_store : public Core::FuiWindowDelegate, public HeroData::Listener
{
public:
    wd_game_store() = default;

    void onCreate() override;

protected:
    ~wd_game_store() override = default;
};

} // namespace Vozurur
