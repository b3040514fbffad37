#pragma once
// The stage's options.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_customs_option : public Core::FuiWindowDelegate
{
public:
    wd_customs_option() = default;

protected:
    ~wd_customs_option() override = default;
};

} // namespace Vozurur
