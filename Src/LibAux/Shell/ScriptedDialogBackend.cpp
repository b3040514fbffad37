#include "LibAux/Shell/aux_ScriptedDialogBackend.h"

#include "LibAux/Shell/aux_DialogLayer.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

bool ScriptedDialogBackend::Show(const Dialog& dialog)
{
    if (m_bRefusing)
        return false;
    // Headless runs keep what the user would have been asked in the log.
    Utils::Log("Dialog [%u] shown: [%s] %s", dialog.m_nId, dialog.m_strTitle.c_str(), dialog.m_strMessage.c_str());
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
