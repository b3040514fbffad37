#include "LibAux/Shell/aux_ScriptedDialogBackend.h"

#include "LibAux/Shell/aux_DialogLayer.h"

namespace Aux {

bool ScriptedDialogBackend::Show(const Dialog& dialog)
{
    if (m_bRefusing)
        return false;
    m_Shown.push_back(dialog);
    return true;
}

void ScriptedDialogBackend::Press(u32 nDialogId, u32 nButton)
{
    DialogLayer::getInstance()->OnButtonPressed(nDialogId, nButton);
}

void ScriptedDialogBackend::Dismiss(u32 nDialogId)
{
    DialogLayer::getInstance()->OnDismissed(nDialogId);
}

} // namespace Aux
