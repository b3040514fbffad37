#pragma once
// Dialogs as SDL message boxes: modal, so Show returns once a button has been
// pressed (or the box closed) and the press has been reported. The first
// button answers the Return and Escape keys; closing the box otherwise
// presses nothing.
#include "LibAux/Shell/aux_DialogBackend.h"

namespace Aux {

class SDLDialogBackend : public DialogBackend
{
public:
    static SDLDialogBackend* getInstance();

    // False (logged with SDL's reason) when no message box can be shown, for
    // example without a display.
    bool Show(const Dialog& dialog) override;
};

} // namespace Aux
