#pragma once
// The equipment store: a tab button per item kind opens the shop on that
// kind; shows the hero's golds. Listens to the hero data while its window
// exists.
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Vozurur/Game/voz_HeroData.h"

namespace Vozurur {

class wd_game_store : public Core::FuiWindowDelegate, public HeroData::Listener
{
public:
    wd_game_store() = default;

    void onCreate() override;

    // Pushes the town's "MainWindow".
    u64 onBack(u64, u64, u64);
    // Pushes the shop and shows the kind given as user value there.
    u64 onTab(u64, u64, u64 nKind);

    void onGolds(u32 nGolds) override;

protected:
    ~wd_game_store() override = default;
};

} // namespace Vozurur
