#pragma once
// The health restore question.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_game_ask : public Core::FuiWindowDelegate
{
public:
    wd_game_ask() = default;

protected:
    ~wd_game_ask() override = default;
};

} // namespace Vozurur
