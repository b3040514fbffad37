#pragma once
// What shows dialogs on this platform for the dialog layer: a system message
// box in the windowed program, a script in tests.
#include "LibAux/Shell/aux_Dialog.h"

namespace Aux {

class DialogBackend
{
public:
    virtual ~DialogBackend() = default;

    // Shows the dialog; false when it cannot be shown. The press is reported
    // through DialogLayer::OnButtonPressed (or OnDismissed when the dialog
    // closes without one), before Show returns when the back end is modal.
    virtual bool Show(const Dialog& dialog) = 0;
};

} // namespace Aux
