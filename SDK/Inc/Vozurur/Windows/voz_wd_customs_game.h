#pragma once
// The stage's heads-up display: hero values, the exit door and the on-screen pad.
// Listens to the hero data and to the input device while its window exists.
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Tier0/Base/base_EventListener.h"
#include "Vozurur/Game/voz_HeroData.h"

namespace Vozurur {

class wd_customs_game : public Core::FuiWindowDelegate, public HeroData::Listener, public Base::EventListener
{
public:
    // The camera zoom from which a toggle goes back to the level view.
    static constexpr float OVERVIEW_THRESHOLD = 0.5f;
    static constexpr float ZOOM_TIME = 0.2f;

    wd_customs_game() = default;

    void onCreate() override;
    void onDestroy() override;
    void onUpdate(float fDeltaTime) override;
    // The on-screen pad's touches.
    void OnEvent(Base::EventArgs* args) override;

    // ---- the on-screen pad ----
    // Places the pad buttons from the saved layout.
    void applyPadLayout();
    u64 onPadDown(u64 nEventCode, u64 nParam, u64 nButton);
    u64 onPadUp(u64 nEventCode, u64 nParam, u64 nButton);

    // Level view <-> overview of the scene's map camera; nothing while a zoom runs.
    u64 onMapToggle(u64, u64, u64);

    // The end of a won boss stage; it reads no display field, so the hero's
    // victory reaches it whether the display is up or closed for the pause
    // window. The last boss (chapter and stage 6) shows the ending window
    // "end" in the current scene; any other leads back to a new "customs" scene.
    static void finishBossStage();

protected:
    ~wd_customs_game() override = default;
};

} // namespace Vozurur
