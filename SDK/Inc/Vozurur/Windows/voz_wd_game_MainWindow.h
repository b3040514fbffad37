#pragma once
// The town's heads-up display: hero values, doors and the on-screen pad.
// Listens to the hero data and to the input device while its window exists.
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Tier0/Base/base_EventListener.h"
#include "Vozurur/Game/voz_HeroData.h"

namespace Vozurur {

class wd_game_MainWindow : public Core::FuiWindowDelegate, public HeroData::Listener, public Base::EventListener
{
public:
    wd_game_MainWindow() = default;

    void onCreate() override;
    void onDestroy() override;
    // The on-screen pad's touches.
    void OnEvent(Base::EventArgs* args) override;

    // ---- the on-screen pad ----
    // Places the pad buttons from the saved layout.
    void applyPadLayout();
    u64 onPadDown(u64 nEventCode, u64 nParam, u64 nButton);
    u64 onPadUp(u64 nEventCode, u64 nParam, u64 nButton);

protected:
    ~wd_game_MainWindow() override = default;
};

} // namespace Vozurur
