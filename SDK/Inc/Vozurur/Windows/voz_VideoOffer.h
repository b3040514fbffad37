#pragma once
// The rewarded video the town and the stage select offer on their button
// "tapjoy": at most one every VIDEO_COOLDOWN seconds, counted from the saved
// time of the last credited video ("lastime", shared by both windows), the
// time left shown as "m:ss" on the button's label.
#include "Tier0/Utils/util_Types.h"

namespace Core {
class FuiWindow;
}

namespace Vozurur {

class VideoOffer
{
public:
    static constexpr float VIDEO_COOLDOWN = 180.0f;
    static constexpr const char* BUTTON = "tapjoy";

    // The cooldown left since "lastime"; a clock set back gives more than the
    // full cooldown, as the saved time says.
    void restartFromSavedTime();
    // Counts the cooldown down by the frame time and shows it on the window's
    // button; an empty label once it is over.
    void update(Core::FuiWindow* window, float fDeltaTime);
    // Plays a video once the cooldown is over and the network has one ready.
    void offer() const;
    // A watched video: "lastime" is now (saved), the cooldown starts again
    // and the points go to the hero's golds.
    void credit(u32 nPoints);

    float m_fVideoCooldown = 0.0f; // seconds before the next video may be offered

private:
    static constexpr i32 COOLDOWN_HIDDEN = -1;   // the label is empty
    static constexpr i32 NOTHING_SHOWN_YET = -2; // the label holds its file's text
    // "m:ss" of whole seconds, or empty for COOLDOWN_HIDDEN.
    void show(Core::FuiWindow* window, i32 nSeconds);

    i32 m_nShownSeconds = NOTHING_SHOWN_YET; // what the label shows
};

} // namespace Vozurur
