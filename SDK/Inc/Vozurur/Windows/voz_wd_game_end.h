#pragma once
// The ending, shown on the stage after the last boss: its cut-scene plays once
// with the music "end.mp3"; a tap on its background, at any time, marks the
// ending as seen ("pass") and returns to the title.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_game_end : public Core::FuiWindowDelegate
{
public:
    wd_game_end() = default;

    // Plays "play" of the object control "ani", starts the music at its
    // first event command, binds its background "##bg".
    void onCreate() override;
    // "end.mp3" while music is on.
    u64 onEndMusic(u64, u64, u64);
    // "pass" saved, the title scene "main" asked for.
    u64 onEndTap(u64, u64, u64);

protected:
    ~wd_game_end() override = default;
};

} // namespace Vozurur
