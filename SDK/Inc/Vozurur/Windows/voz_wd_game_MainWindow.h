#pragma once
// The town's heads-up display: it builds the town, shows the hero's values,
// opens the map, pause, shop, stage select and daily reward, offers the
// rewarded video with its cooldown and answers the town's three doors.
// Listens to the hero data and to the input device while its window exists.
#include "Vozurur/Services/voz_VideoReward.h"
#include "Vozurur/Windows/voz_PlayDisplay.h"
#include "Vozurur/Windows/voz_VideoOffer.h"

namespace Vozurur {

class wd_game_MainWindow : public PlayDisplay, public IVideoReward
{
public:
    wd_game_MainWindow();

    void onCreate() override;
    void onDestroy() override;
    void onUpdate(float fDeltaTime) override;
    void onEvent(Base::EventArgs* args) override;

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

    float getVideoCooldown() const { return m_Video.m_fVideoCooldown; }

protected:
    ~wd_game_MainWindow() override = default;

private:
    VideoOffer m_Video;
};

} // namespace Vozurur
