#pragma once
// The stage's pause window.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_customs_pause : public Core::FuiWindowDelegate
{
public:
    wd_customs_pause() = default;

protected:
    ~wd_customs_pause() override = default;
};

} // namespace Vozurur
