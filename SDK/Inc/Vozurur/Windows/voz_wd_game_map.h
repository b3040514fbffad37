#pragma once
// The town's map: its backdrop and "back" lead to the town's heads-up display.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_game_map : public Core::FuiWindowDelegate
{
public:
    wd_game_map() = default;

    void onCreate() override;
    // Pushes the town's "MainWindow".
    u64 onClose(u64, u64, u64);

protected:
    ~wd_game_map() override = default;
};

} // namespace Vozurur
