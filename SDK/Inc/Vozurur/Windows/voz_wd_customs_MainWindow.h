#pragma once
// The stage select, normal and hard.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_customs_MainWindow : public Core::FuiWindowDelegate
{
public:
    wd_customs_MainWindow() = default;

protected:
    ~wd_customs_MainWindow() override = default;
};

} // namespace Vozurur
