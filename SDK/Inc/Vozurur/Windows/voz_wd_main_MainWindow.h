#pragma once
// The title menu: start, options and more games; a layered background that
// shifts with the tilt of the device (the arrow keys step offsets that place
// the layers too, but every frame's tilt placement follows and wins, so they
// move nothing on the screen; without an accelerometer the hills stand
// still), 24 background pieces that replay their animation together every 3
// to 5 seconds, and the title music. The scene's main window: it lives as
// long as the title scene.
#include <vector>

#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Tier0/Math/math_Vector3.h"

namespace Vozurur {

class wd_main_MainWindow : public Core::FuiWindowDelegate
{
public:
    static constexpr u32 PIECE_COUNT = 24;      // "bg-1" to "bg-24"
    static constexpr u32 TILT_LAYER_COUNT = 9;  // window layers 0 to 8
    static constexpr float PIECE_REPLAY_MIN = 3.0f;
    static constexpr float PIECE_REPLAY_MAX = 5.0f;
    // Layer i moves by the tilt times this times i.
    static constexpr float TILT_SHIFT = 32.0f * 0.8f;
    // Layer i moves by a key offset times this times the scale times i.
    static constexpr float KEY_SHIFT = 32.0f;
    static constexpr float KEY_STEP = 0.1f;

    wd_main_MainWindow() = default;

    void onCreate() override;
    // The accelerometer off.
    void onDestroy() override;
    // The shared replay timer, then the layers placed by the tilt.
    void onUpdate(float fDeltaTime) override;
    // Keys 59 and 60 change the key offsets' scale; the arrow keys 200, 203,
    // 205 and 208 step the offsets within (-1, 1) and place the layers.
    void onEvent(Base::EventArgs* args) override;

    // The start sound, then the intro ("first" or "pass" set) or the town.
    u64 onStart(u64, u64, u64);
    // Pushes the options window "option".
    u64 onSetting(u64, u64, u64);
    // The cross-promotion the application information announced, if any.
    u64 onMoreGames(u64, u64, u64);

    float GetReplayTimer() const { return m_fReplayTimer; }
    float GetKeyOffsetX() const { return m_fKeyOffsetX; }
    float GetKeyOffsetY() const { return m_fKeyOffsetY; }
    float GetKeyOffsetScale() const { return m_fKeyOffsetScale; }
    const std::vector<Math::Vector3>& GetLayerOrigins() const { return m_LayerOrigins; }

protected:
    ~wd_main_MainWindow() override = default;

private:
    // Every background piece plays "play" once; pieces without one are skipped.
    void PlayPieces() const;
    // Layer i at its origin plus i times the shift.
    void PlaceLayers(float fShiftX, float fShiftY) const;
    void PlaceLayersByKeys() const;

    float m_fReplayTimer = 0.0f;                // seconds until the pieces replay
    std::vector<Math::Vector3> m_LayerOrigins;  // layers 0 to 8 as the window opened
    float m_fKeyOffsetX = 0.0f;
    float m_fKeyOffsetY = 0.0f;
    float m_fKeyOffsetScale = 0.0f;
};

} // namespace Vozurur
