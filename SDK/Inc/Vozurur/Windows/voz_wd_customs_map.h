#pragma once
// The stage's map: a tap on the picture stays in the window; its backdrop and
// "back" lead to the stage's heads-up display.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_customs_map : public Core::FuiWindowDelegate
{
public:
    wd_customs_map() = default;

    void onCreate() override;
    // Takes the tap on the picture and changes nothing.
    u64 onMapTouched(u64, u64, u64) { return 0; }
    // Pushes the stage's "game".
    u64 onClose(u64, u64, u64);

protected:
    ~wd_customs_map() override = default;
};

} // namespace Vozurur
