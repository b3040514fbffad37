#pragma once
// The town's pause window.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_game_pause : public Core::FuiWindowDelegate
{
public:
    wd_game_pause() = default;

protected:
    ~wd_game_pause() override = default;
};

} // namespace Vozurur
