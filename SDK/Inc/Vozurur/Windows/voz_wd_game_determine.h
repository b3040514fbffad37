#pragma once
// The buy confirmation (key "game~sure").
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_game_determine : public Core::FuiWindowDelegate
{
public:
    wd_game_determine() = default;

protected:
    ~wd_game_determine() override = default;
};

} // namespace Vozurur
