#pragma once
// The application's shared delegate of its platform objects: every alert it
// is given reports its presses here, and so does the store's product page.
// Alerts are told apart by their tag: 0 is the message box's question, 1 the
// optional update prompt (cancel, okay) and 2 the forced one (okay). Made on
// first use and kept for the whole run. Main thread only.
#include "LibAux/Shell/aux_AlertView.h"
#include "LibAux/Shell/aux_StoreProductPage.h"

namespace Aux {

class AppInfo;

class MyAuxDelegate : public AlertViewDelegate, public StoreProductPageDelegate
{
public:
    // Tags of the update prompts' alerts.
    static const i32 TAG_OPTIONAL_UPDATE = 1;
    static const i32 TAG_FORCED_UPDATE = 2;

    static MyAuxDelegate* sharedInstance();

    // Tag 0: the message box (0 for the first button, 1 for any other). Tag 1
    // with button 1, or tag 2 with button 0: the update address ("AppURL") is
    // opened. Anything else does nothing.
    void OnAlertButtonClicked(AlertView* alert, u32 button) override;
    // The page is taken down, then released: the reference its maker gave up.
    void OnProductPageFinished(StoreProductPage* page) override;

    // The service whose settings the update prompts open (not owned); null,
    // the default: Aux::AppInfo::getInstance().
    void SetAppInfo(AppInfo* service) { m_pAppInfo = service; }

private:
    MyAuxDelegate() = default;
    ~MyAuxDelegate() = default;
    MyAuxDelegate(const MyAuxDelegate&) = delete;
    MyAuxDelegate& operator=(const MyAuxDelegate&) = delete;

    AppInfo* m_pAppInfo = nullptr;
};

} // namespace Aux
