#pragma once
// The intro ("main~start"): a cut-scene with the music "catch.mp3", shown on
// a new game and once more after the ending; it leads to the first stage on a
// new game, else to the town.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_main_anim : public Core::FuiWindowDelegate
{
public:
    wd_main_anim() = default;

    // The title music faded out, "play" of the object control "ani" played
    // once with its end and first event command bound, "pass" cleared.
    // Without that sequence the intro ends at once.
    void onCreate() override;
    // "catch.mp3" while music is on.
    u64 onIntroMusic(u64, u64, u64);
    // A new game ("first"): chapter 0, stage 0 and the stage scene "customs";
    // else the town "game".
    u64 onIntroEnd(u64, u64, u64);

protected:
    ~wd_main_anim() override = default;
};

} // namespace Vozurur
