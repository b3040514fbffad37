#include "LibAux/Shell/aux_MyAuxDelegate.h"

#include "LibAux/Shell/aux_MessageBox.h"
#include "Tier0/Net/util_InternetUtil.h"

namespace Aux {

namespace {

MyAuxDelegate* s_pSharedDelegate = nullptr;

} // namespace

MyAuxDelegate* MyAuxDelegate::sharedInstance()
{
    if (!s_pSharedDelegate)
        s_pSharedDelegate = new MyAuxDelegate();
    return s_pSharedDelegate;
}

void MyAuxDelegate::destroyInstance()
{
    delete s_pSharedDelegate;
    s_pSharedDelegate = nullptr;
}

void MyAuxDelegate::OnAlertButtonClicked(AlertView* alert, u32 button)
{
    const i32 tag = alert->GetTag();
    if (tag == MessageBox::ALERT_TAG) {
        MessageBox::getInstance()->OnButtonClicked(alert, button == 0 ? 0 : 1);
        return;
    }
    const bool bAccepted = (tag == TAG_OPTIONAL_UPDATE && button == 1) || (tag == TAG_FORCED_UPDATE && button == 0);
    if (!bAccepted)
        return;
    if (!m_pUpdateSource)
        return;
    // The server's address: only http and https ones open.
    Utils::OpenURL(m_pUpdateSource->GetUpdateAddress());
}

void MyAuxDelegate::OnProductPageFinished(StoreProductPage* page)
{
    // Our dismissal completes at once, so the release follows it directly.
    page->Dismiss(true);
    page->Release();
}

} // namespace Aux
