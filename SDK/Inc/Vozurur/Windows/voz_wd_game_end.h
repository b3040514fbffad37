#pragma once
// The ending (key "customs~end").
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_game_end : public Core::FuiWindowDelegate
{
public:
    wd_game_end() = default;

protected:
    ~wd_game_end() override = default;
};

} // namespace Vozurur
