#include "LibAux/Shell/aux_CustomAlertView.h"

#include "DialogPressRoute.h"
#include "LibAux/Shell/aux_DialogLayer.h"

namespace Aux {

CustomAlertView* CustomAlertView::Create(const std::vector<Utils::String>& buttons)
{
    return new CustomAlertView(buttons);
}

bool CustomAlertView::Show()
{
    DialogLayer* const layer = DialogLayer::getInstance();
    m_nDialogId = layer->Show(JoinAlertTexts(m_Container.views, AlertTextView::LABEL),
                              JoinAlertTexts(m_Container.views, AlertTextView::TEXT_VIEW), m_Buttons,
                              DialogPressRoute<CustomAlertView>::Wrap(this, &CustomAlertView::OnPressed));
    return m_nDialogId != 0;
}

bool CustomAlertView::IsShown() const
{
    return m_nDialogId != 0 && DialogLayer::getInstance()->IsShown(m_nDialogId);
}

void CustomAlertView::OnPressed(u32 button)
{
    if (m_Handler)
        m_Handler(this, button);
}

} // namespace Aux
