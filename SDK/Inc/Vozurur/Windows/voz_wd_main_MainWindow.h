#pragma once
// The title scene's main window.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_main_MainWindow : public Core::FuiWindowDelegate
{
public:
    wd_main_MainWindow() = default;

protected:
    ~wd_main_MainWindow() override = default;
};

} // namespace Vozurur
