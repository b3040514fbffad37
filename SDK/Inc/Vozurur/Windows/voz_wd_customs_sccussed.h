#pragma once
// The stage cleared.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_customs_sccussed : public Core::FuiWindowDelegate
{
public:
    wd_customs_sccussed() = default;

protected:
    ~wd_customs_sccussed() override = default;
};

} // namespace Vozurur
