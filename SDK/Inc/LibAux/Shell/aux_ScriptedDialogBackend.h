#pragma once
// Dialogs that a script answers, for tests and runs without a display: Show
// only records the dialog, and the script presses its buttons later, any
// dialog in any order.
#include <vector>

#include "LibAux/Shell/aux_DialogBackend.h"

namespace Aux {

class ScriptedDialogBackend : public DialogBackend
{
public:
    // Records the dialog; false while refusing.
    bool Show(const Dialog& dialog) override;

    // Every dialog shown, in order (pressed ones included).
    const std::vector<Dialog>& GetShown() const { return m_Shown; }
    // The dialog shown last; null when none was.
    const Dialog* GetLast() const { return m_Shown.empty() ? nullptr : &m_Shown.back(); }
    // Presses a button of a shown dialog through the dialog layer.
    void Press(u32 nDialogId, u32 nButton);
    // Closes a shown dialog without a press.
    void Dismiss(u32 nDialogId);
    // Later dialogs cannot be shown while set.
    void SetRefusing(bool bRefusing) { m_bRefusing = bRefusing; }

private:
    std::vector<Dialog> m_Shown;
    bool m_bRefusing = false;
};

} // namespace Aux
