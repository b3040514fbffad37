#pragma once
// The title scene's opening animation (key "main~start").
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_main_anim : public Core::FuiWindowDelegate
{
public:
    wd_main_anim() = default;

protected:
    ~wd_main_anim() override = default;
};

} // namespace Vozurur
