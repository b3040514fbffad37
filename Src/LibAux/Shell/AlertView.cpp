#include "LibAux/Shell/aux_AlertView.h"

#include "DialogPressRoute.h"
#include "LibAux/Shell/aux_DialogLayer.h"

namespace Aux {

AlertView* AlertView::Create()
{
    return new AlertView();
}

u32 AlertView::AddButtonWithTitle(const Utils::String& title)
{
    m_Buttons.push_back(title);
    return u32(m_Buttons.size() - 1);
}

Utils::String AlertView::DialogMessage() const
{
    if (m_TextViews.empty() || m_Message.find_first_not_of('\n') != Utils::String::npos)
        return m_Message;
    return JoinAlertTexts(m_TextViews, AlertTextView::TEXT_VIEW);
}

bool AlertView::Show()
{
    DialogLayer* const layer = DialogLayer::getInstance();
    // A modal back end reports the press before Show returns.
    m_nDialogId = layer->Show(m_Title, DialogMessage(), m_Buttons,
                              DialogPressRoute<AlertView>::Wrap(this, &AlertView::OnPressed));
    return m_nDialogId != 0;
}

bool AlertView::IsShown() const
{
    return m_nDialogId != 0 && DialogLayer::getInstance()->IsShown(m_nDialogId);
}

void AlertView::OnPressed(u32 button)
{
    if (m_pDelegate)
        m_pDelegate->OnAlertButtonClicked(this, button);
}

} // namespace Aux
