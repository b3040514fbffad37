#pragma once
// The stage failed.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_customs_failed : public Core::FuiWindowDelegate
{
public:
    wd_customs_failed() = default;

protected:
    ~wd_customs_failed() override = default;
};

} // namespace Vozurur
