#pragma once
// The pad layout editor, in every scene.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_control : public Core::FuiWindowDelegate
{
public:
    wd_control() = default;

protected:
    ~wd_control() override = default;
};

} // namespace Vozurur
