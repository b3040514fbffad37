#pragma once
// The stage's heads-up display: hero values, the exit door, the overview
// toggle, the pause window and the on-screen pad. Listens to the hero data and
// to the input device while its window exists.
#include "Vozurur/Windows/voz_PlayDisplay.h"

namespace Vozurur {

class wd_customs_game : public PlayDisplay
{
public:
    // How long the hero may stay locked before the display lets go of it once.
    static constexpr float HOLD_TIME = 2.0f;
    // The camera zoom from which a toggle goes back to the level view.
    static constexpr float OVERVIEW_THRESHOLD = 0.5f;
    static constexpr float ZOOM_TIME = 0.2f;
    // Keys the display takes besides the pause key: kill every monster, overview.
    static constexpr u16 KEY_KILL_ALL = 37;
    static constexpr u16 KEY_MAP = 269;

    wd_customs_game();

    void onCreate() override;
    void onDestroy() override;
    void onUpdate(float fDeltaTime) override;
    void onEvent(Base::EventArgs* args) override;

    void onReliveCoin(u32 nCoins) override;
    void onHasKey(bool bHasKey) override;
    bool onExitDoor() override;

    // Level view <-> overview of the scene's map camera; nothing while a zoom runs.
    u64 onMapToggle(u64, u64, u64);
    // Stops play and pushes "pause"; the display closes keeping the engine's
    // triggers, so the hero's pending steps survive the pause.
    u64 onPause(u64, u64, u64);
    u64 onSccussed1(u64, u64, u64);
    u64 onFailed1(u64, u64, u64);

    // The stage start: the hero held since now is let go once after HOLD_TIME
    // of lock. Kept for the whole stage, so a display made again after the
    // pause window goes on counting where the last one stopped.
    static void startStageHold();
    // Builds the current stage of the level table in the display's scene
    // (the map of the saved difficulty's table), locks the hero at a boss
    // stage and starts the hold that lets it go.
    void startStage(i32 nChapter);
    static float getHoldTimer() { return s_Hold.m_fTimer; }
    static bool isHoldPending() { return s_Hold.m_bPending; }

    // The end of a won boss stage; it reads no display field, so the hero's
    // victory reaches it whether the display is up or closed for the pause
    // window. The last boss (chapter and stage 6) shows the ending window
    // "end" in the current scene; any other leads back to a new "customs" scene.
    static void finishBossStage();

protected:
    ~wd_customs_game() override = default;

private:
    struct StageHold
    {
        float m_fTimer = 0.0f;   // seconds the hero has been locked since the stage start
        bool m_bPending = false; // the one release is still to come
    };
    static StageHold s_Hold;

    void holdRelease(float fDeltaTime);

    bool m_bLeavingForPause = false; // closing for the pause window: keep the triggers
};

} // namespace Vozurur
