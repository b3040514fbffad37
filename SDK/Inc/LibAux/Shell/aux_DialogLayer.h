#pragma once
// Modal dialogs without the platform's alert API: the caller shows a title, a
// message and button titles and gets the index of the pressed button back
// through a callback of that dialog alone, so dialogs shown together never
// answer each other's callers. A back end does the showing; the default one is
// SDL's message box. Main thread only.
#include <vector>

#include "LibAux/Shell/aux_Dialog.h"

namespace Utils {
class CFuncPtrWrapper;
}

namespace Aux {

class DialogBackend;

class DialogLayer
{
public:
    static DialogLayer* getInstance();

    // Shows a dialog with at least one button. When a button is pressed the
    // dialog closes and the callback is invoked with (button index, dialog id)
    // and its own user value, then released. The layer takes over the caller's
    // reference; null shows a dialog nobody answers. Returns the dialog's id,
    // or 0 when it cannot be shown (logged; the callback is released unrun).
    u32 Show(const Utils::String& title, const Utils::String& message, const std::vector<Utils::String>& buttons,
             Utils::CFuncPtrWrapper* callback);

    // From the back end: the button of that index was pressed. A dialog that
    // is not shown, or an index past its buttons, is ignored (logged).
    void OnButtonPressed(u32 nDialogId, u32 nButton);
    // From the back end: the dialog closed without a press; its callback is
    // released unrun.
    void OnDismissed(u32 nDialogId);

    bool IsShown(u32 nDialogId) const;
    u32 GetShownCount() const { return u32(m_Shown.size()); }

    // Replaces the back end (null: SDL's message box) and answers the previous
    // one; dialogs already shown stay shown. The layer does not own it.
    DialogBackend* SetBackend(DialogBackend* backend);

private:
    struct ShownDialog
    {
        Dialog m_Dialog;
        Utils::CFuncPtrWrapper* m_pCallback; // the one reference the layer holds
    };

    DialogLayer() = default;
    // Releases the callbacks of dialogs still shown.
    ~DialogLayer();
    DialogLayer(const DialogLayer&) = delete;
    DialogLayer& operator=(const DialogLayer&) = delete;

    // Takes the dialog off the shown list and answers its callback (null when
    // it is not shown).
    Utils::CFuncPtrWrapper* Close(u32 nDialogId);

    DialogBackend* m_pBackend = nullptr; // null: SDL's message box
    std::vector<ShownDialog> m_Shown;    // in the order shown
    u32 m_nLastId = 0;
};

} // namespace Aux
