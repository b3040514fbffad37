#pragma once
// The game's mapping of game-controller input to ordinary engine keys: each
// controller key code (257 to 270) may stand for one engine key, and each of
// the four stick axes may press one key at or beyond +threshold and another
// at or beyond -threshold. So the same game code reacts to the on-screen pad,
// the keyboard and controllers. One mapping serves the program.
#include <memory>

#include "Tier0/Utils/util_Types.h"

namespace Core {

class JoyStickMapper
{
public:
    static constexpr u32 FIRST_CODE = 257; // controller key codes run 257 to 270
    static constexpr u32 LAST_CODE = 270;
    static constexpr u32 BUTTON_COUNT = LAST_CODE - FIRST_CODE + 1;
    static constexpr u32 AXIS_COUNT = 4; // left x, left y, right x, right y
    static constexpr u32 NO_KEY = ~0u;

    // One axis's keys; NO_KEY for a side that presses nothing.
    struct Axis
    {
        u32 nPositiveKey = NO_KEY; // pressed while value >= threshold
        u32 nNegativeKey = NO_KEY; // pressed while value <= -threshold
        float fThreshold = 0.0f;
    };

    // A side of an axis as a value leaves it.
    struct AxisState
    {
        u32 nKey;
        bool bPressed;
    };

    static JoyStickMapper* getInstance();

    // Codes outside 257..270 are ignored; NO_KEY removes the mapping. A key
    // the input device cannot hold (272 and up) is refused with a message.
    void MapButton(u32 nCode, u32 nKey);
    // The engine key of a controller code; NO_KEY when unmapped or out of range.
    u32 GetButtonKey(u32 nCode) const;
    // Axes above 3 are ignored; keys as for MapButton.
    void MapAxis(u32 nAxis, u32 nPositiveKey, u32 nNegativeKey, float fThreshold);
    // False for an axis above 3 or not mapped; else both sides for the value
    // (the thresholds count as reached).
    bool TestAxis(u32 nAxis, float fValue, AxisState& positive, AxisState& negative) const;
    // False for an axis above 3 or not mapped; else its two keys.
    bool GetAxisKeys(u32 nAxis, u32& nPositiveKey, u32& nNegativeKey) const;
    // Every button and axis unmapped.
    void ClearMappings();

private:
    JoyStickMapper();

    u32 m_anButtons[BUTTON_COUNT];
    std::unique_ptr<Axis> m_apAxes[AXIS_COUNT]; // none until mapped
};

} // namespace Core
