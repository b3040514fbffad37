#pragma once
// The alert of newer systems: a container view of the caller's (labels and
// text views) above a row of buttons titled in order, covering the screen. A
// press closes it and then calls the button handler with the alert and the
// pressed button's index. Shown through the dialog layer, which shows the
// container's label texts as the title and its text views' texts as the
// message. The alert lives while it is shown.
#include <functional>
#include <vector>

#include "LibAux/Shell/aux_AlertTextView.h"
#include "Tier0/Utils/util_RefCount.h"
#include "Tier0/Utils/util_String.h"

namespace Aux {

// The view an alert shows above its buttons: its frame and what lies on it.
struct AlertContainer
{
    Utils::Rect<float> frame;          // points
    std::vector<AlertTextView> views;  // in the order added
};

class CustomAlertView : public Utils::RefCount
{
public:
    typedef std::function<void(CustomAlertView* alert, u32 button)> ButtonHandler;

    // One reference for the caller; no parent view (the alert covers the
    // whole screen) and the button titles in index order.
    static CustomAlertView* Create(const std::vector<Utils::String>& buttons);

    void SetButtonHandler(const ButtonHandler& handler) { m_Handler = handler; }
    void SetUseMotionEffects(bool bUse) { m_bMotionEffects = bUse; }
    bool UsesMotionEffects() const { return m_bMotionEffects; }
    void SetContainerView(const AlertContainer& container) { m_Container = container; }
    const AlertContainer& GetContainerView() const { return m_Container; }
    const std::vector<Utils::String>& GetButtons() const { return m_Buttons; }

    // False (logged by the layer) when it cannot be shown or has no button.
    bool Show();
    bool IsShown() const;

private:
    explicit CustomAlertView(const std::vector<Utils::String>& buttons) : m_Buttons(buttons) {}
    ~CustomAlertView() override = default;
    void OnPressed(u32 button);

    std::vector<Utils::String> m_Buttons;
    ButtonHandler m_Handler;
    AlertContainer m_Container;
    bool m_bMotionEffects = false;
    u32 m_nDialogId = 0;
};

} // namespace Aux
