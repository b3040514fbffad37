#pragma once
// What the town's and the stage's heads-up displays share: the hero's level,
// health, golds and experience bar, the on-screen pad (voz_OnScreenPad.h)
// whose touches they take from the input device, the game mode's late update
// each frame and the pause key. Each display names its experience bar.
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Tier0/Base/base_EventListener.h"
#include "Vozurur/Game/voz_HeroData.h"

namespace Vozurur {

class PlayDisplay : public Core::FuiWindowDelegate, public HeroData::Listener, public Base::EventListener
{
public:
    static constexpr u16 KEY_PAUSE = 267;

    void onLateUpdate(float fDeltaTime) override;
    // The input device's touches, to the pad.
    void OnEvent(Base::EventArgs* args) override;

    void onLevel(u32 nLevel) override;
    void onExp(u32 nExp, u32 nExpToNext) override;
    void onCurrentHP(u32 nHP) override;
    void onGolds(u32 nGolds) override;

    // ---- the on-screen pad ----
    // Places the pad buttons from the saved layout.
    void applyPadLayout();
    u64 onPadDown(u64 nEventCode, u64 nParam, u64 nButton);
    u64 onPadUp(u64 nEventCode, u64 nParam, u64 nButton);

protected:
    // The experience bar's control; a static name, not copied.
    explicit PlayDisplay(const char* expBar) : m_ExpBar(expBar) {}
    ~PlayDisplay() override = default;

private:
    const char* const m_ExpBar;
};

} // namespace Vozurur
