#pragma once
// The title scene's options.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_main_option : public Core::FuiWindowDelegate
{
public:
    wd_main_option() = default;

protected:
    ~wd_main_option() override = default;
};

} // namespace Vozurur
