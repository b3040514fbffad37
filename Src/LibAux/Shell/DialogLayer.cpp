#include "LibAux/Shell/aux_DialogLayer.h"

#include "LibAux/Shell/aux_SDLDialogBackend.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

DialogLayer* DialogLayer::getInstance()
{
    static DialogLayer layer;
    return &layer;
}

DialogLayer::~DialogLayer()
{
    for (ShownDialog& shown : m_Shown)
        Utils::SafeRelease(shown.m_pCallback);
}

DialogBackend* DialogLayer::SetBackend(DialogBackend* backend)
{
    DialogBackend* const previous = m_pBackend;
    m_pBackend = backend;
    return previous;
}

u32 DialogLayer::Show(const Utils::String& title, const Utils::String& message,
                      const std::vector<Utils::String>& buttons, Utils::CFuncPtrWrapper* callback)
{
    if (buttons.empty()) {
        Utils::LogError("DialogLayer: dialog [%s] has no button and is not shown.", title.c_str());
        Utils::SafeRelease(callback);
        return 0;
    }
    ShownDialog shown;
    shown.m_Dialog.m_nId = ++m_nLastId;
    if (shown.m_Dialog.m_nId == 0)
        shown.m_Dialog.m_nId = ++m_nLastId;
    shown.m_Dialog.m_strTitle = title;
    shown.m_Dialog.m_strMessage = message;
    shown.m_Dialog.m_Buttons = buttons;
    shown.m_pCallback = callback;
    const u32 id = shown.m_Dialog.m_nId;
    // Listed before the back end runs: a modal one reports the press from inside Show.
    m_Shown.push_back(shown);
    const Dialog dialog = shown.m_Dialog;
    DialogBackend* const backend = m_pBackend ? m_pBackend : SDLDialogBackend::getInstance();
    if (!backend->Show(dialog)) {
        Utils::LogError("DialogLayer: dialog [%s] cannot be shown.", title.c_str());
        Utils::CFuncPtrWrapper* unanswered = Close(id);
        Utils::SafeRelease(unanswered);
        return 0;
    }
    return id;
}

Utils::CFuncPtrWrapper* DialogLayer::Close(u32 nDialogId)
{
    for (std::vector<ShownDialog>::iterator it = m_Shown.begin(); it != m_Shown.end(); ++it) {
        if (it->m_Dialog.m_nId == nDialogId) {
            Utils::CFuncPtrWrapper* const callback = it->m_pCallback;
            m_Shown.erase(it);
            return callback;
        }
    }
    return nullptr;
}

bool DialogLayer::IsShown(u32 nDialogId) const
{
    for (const ShownDialog& shown : m_Shown)
        if (shown.m_Dialog.m_nId == nDialogId)
            return true;
    return false;
}

// The dialog is closed before its callback runs, so the callback may show the next one.
void DialogLayer::OnButtonPressed(u32 nDialogId, u32 nButton)
{
    for (const ShownDialog& shown : m_Shown) {
        if (shown.m_Dialog.m_nId != nDialogId)
            continue;
        if (nButton >= shown.m_Dialog.m_Buttons.size()) {
            Utils::LogError("DialogLayer: dialog [%u] has no button [%u].", nDialogId, nButton);
            return;
        }
        Utils::CFuncPtrWrapper* callback = Close(nDialogId);
        if (callback)
            callback->Invoke(nButton, nDialogId);
        Utils::SafeRelease(callback);
        return;
    }
    Utils::LogError("DialogLayer: a press for dialog [%u], which is not shown, is ignored.", nDialogId);
}

void DialogLayer::OnDismissed(u32 nDialogId)
{
    Utils::CFuncPtrWrapper* callback = Close(nDialogId);
    Utils::SafeRelease(callback);
}

} // namespace Aux
