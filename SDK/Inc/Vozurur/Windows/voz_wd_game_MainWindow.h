#pragma once
// The town's heads-up display: it builds the town, shows the hero's values,
// opens the map, pause, shop, stage select and daily reward, offers the
// rewarded video with its cooldown and answers the town's three doors.
// Listens to the hero data and to the input device while its window exists.
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Tier0/Base/base_EventListener.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Services/voz_VideoReward.h"
#include "Vozurur/Windows/voz_VideoOffer.h"

namespace Vozurur {

class wd_game_MainWindow : public Core::FuiWindowDelegate,
                           public HeroData::Listener,
                           public Base::EventListener,
                           public IVideoReward
{
public:
    static constexpr u16 KEY_PAUSE = 267;

    wd_game_MainWindow() = default;

    void onCreate() override;
    void onDestroy() override;
    void onUpdate(float fDeltaTime) override;
    void onLateUpdate(float fDeltaTime) override;
    void onEvent(Base::EventArgs* args) override;
    void OnEvent(Base::EventArgs* args) override;

    void onLevel(u32 nLevel) override;
    void onExp(u32 nExp, u32 nExpToNext) override;
    void onCurrentHP(u32 nHP) override;
    void onGolds(u32 nGolds) override;
    void onStars(u32 nStars) override;
    void onShopDoor() override;
    void onHealDoor() override;
    bool onExitDoor() override;

    // A watched video: "lastime" is now (saved), the cooldown starts again and
    // the points go to the golds.
    void onVideoReward(u32 nPoints) override;

    u64 onMap(u64, u64, u64);
    u64 onPause(u64, u64, u64);
    // The stage select: a new "customs" scene.
    u64 onIn(u64, u64, u64);
    // The shop over the town; play goes on.
    u64 onShop(u64, u64, u64);
    // Plays a rewarded video once the cooldown is over and one is available.
    u64 onVideo(u64, u64, u64);
    u64 onDailyBox(u64, u64, u64);

    // ---- the on-screen pad ----
    // Places the pad buttons from the saved layout.
    void applyPadLayout();
    u64 onPadDown(u64 nEventCode, u64 nParam, u64 nButton);
    u64 onPadUp(u64 nEventCode, u64 nParam, u64 nButton);

    float getVideoCooldown() const { return m_Video.m_fVideoCooldown; }

protected:
    ~wd_game_MainWindow() override = default;

private:
    VideoOffer m_Video;
};

} // namespace Vozurur
