#pragma once
// The town's options.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_game_option : public Core::FuiWindowDelegate
{
public:
    wd_game_option() = default;

protected:
    ~wd_game_option() override = default;
};

} // namespace Vozurur
