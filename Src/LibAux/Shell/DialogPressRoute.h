#pragma once
// The dialog-layer callback of an alert object: holds a reference to the
// alert while its dialog is shown and hands the press on to it.
#include "Tier0/Utils/util_Callback.h"

namespace Aux {

template <class Alert> class DialogPressRoute : public Utils::CFunctionPtr
{
public:
    typedef void (Alert::*PressMethod)(u32 button);

    // A new wrapper holding one reference, ready for DialogLayer::Show.
    static Utils::CFuncPtrWrapper* Wrap(Alert* alert, PressMethod method)
    {
        return new Utils::CFuncPtrWrapper(new DialogPressRoute(alert, method));
    }

    ~DialogPressRoute() override { m_pAlert->Release(); }
    DialogPressRoute(const DialogPressRoute&) = delete;
    DialogPressRoute& operator=(const DialogPressRoute&) = delete;

    // The layer's arguments: the button's index and the dialog's id.
    u64 invoke(u64 button, u64, u64) override
    {
        (m_pAlert->*m_pMethod)(u32(button));
        return 0;
    }

private:
    DialogPressRoute(Alert* alert, PressMethod method) : m_pAlert(alert), m_pMethod(method) { m_pAlert->AddRef(); }

    Alert* m_pAlert;
    PressMethod m_pMethod;
};

} // namespace Aux
