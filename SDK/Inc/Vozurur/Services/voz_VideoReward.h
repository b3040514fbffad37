#pragma once
// What the main-window controllers of the town ("game") and of the stage
// select ("customs") offer the ad delegate: the credit of a watched rewarded
// video. Their controllers implement it beside Core::FuiWindowDelegate.
#include "Tier0/Utils/util_Types.h"

namespace Vozurur {

class IVideoReward
{
public:
    // Adds the points to the hero's golds and restarts the video cooldown.
    virtual void onVideoReward(u32 nPoints) = 0;

protected:
    virtual ~IVideoReward() = default;
};

} // namespace Vozurur
