// The update prompt a loaded answer shows when it announces another version of
// the application, and what its buttons do: the custom alert of systems 7.0
// and later, the tagged alert before, whose presses the application's alert
// delegate routes.
#include "LibAux/AppInfo/aux_AppInfo.h"

#include "LibAux/Platform/aux_DeviceInfo.h"
#include "LibAux/Shell/aux_AlertView.h"
#include "LibAux/Shell/aux_CustomAlertView.h"
#include "LibAux/Shell/aux_MyAuxDelegate.h"
#include "Tier0/Net/util_InternetUtil.h"
#include "Tier0/Platform/util_SystemInfo.h"

namespace Aux {

namespace {

const float CUSTOM_ALERT_SYSTEM = 7.0f;
// Room the tagged alert leaves under its title for the description.
const char* const TAGGED_ALERT_MESSAGE = "\n\n\n\n\n\n";

AlertTextView Description(const Utils::String& text, const Utils::Rect<float>& frame, float fontSize)
{
    AlertTextView view;
    view.kind = AlertTextView::TEXT_VIEW;
    view.frame = frame;
    view.text = text;
    view.fontSize = fontSize;
    view.cornerRadius = 6.0f;
    view.bEditable = false;
    return view;
}

AlertContainer CustomAlertContent(const Utils::String& title, const Utils::String& description)
{
    AlertContainer container;
    container.frame = Utils::Rect<float>(0.0f, 0.0f, 270.0f, 180.0f);
    AlertTextView label;
    label.kind = AlertTextView::LABEL;
    label.frame = Utils::Rect<float>(10.0f, 10.0f, 250.0f, 40.0f);
    label.text = title;
    label.fontSize = 18.0f;
    label.bCentred = true;
    container.views.push_back(label);
    container.views.push_back(Description(description, Utils::Rect<float>(10.0f, 60.0f, 250.0f, 100.0f), 14.0f));
    return container;
}

} // namespace

void AppInfo::ShowUpdatePromptWhenAnnounced()
{
    // Any difference counts, also an older or differently written version.
    const Utils::String& announced = GetString("UpdatorVersion");
    if (announced != DeviceInfo().GetAppVersion() && !announced.empty() && GetInt("UpdatorState", 0) == 1)
        ShowUpdatePrompt();
}

void AppInfo::ShowUpdatePrompt()
{
    const bool bForced = GetInt("UpdatorForced", 0) == 1;
    const Utils::String& title = GetString("UpdatorTitle");
    const Utils::String& description = GetString("UpdatorDesc");
    const Utils::String& cancel = GetString("UpdatorBtnCancel");
    const Utils::String& okay = GetString("UpdatorBtnOkay");

    if (DeviceInfo().GetSystemVersionValue() >= CUSTOM_ALERT_SYSTEM) {
        std::vector<Utils::String> buttons;
        if (!bForced)
            buttons.push_back(cancel);
        buttons.push_back(okay);
        CustomAlertView* const alert = CustomAlertView::Create(buttons);
        alert->SetButtonHandler([this](CustomAlertView* shown, u32 button) { OnUpdateButton(shown, button); });
        alert->SetUseMotionEffects(true);
        alert->SetContainerView(CustomAlertContent(title, description));
        alert->Show();
        alert->Release();
        return;
    }

    AlertView* const alert = AlertView::Create();
    alert->SetTitle(title);
    alert->SetMessage(TAGGED_ALERT_MESSAGE);
    MyAuxDelegate::sharedInstance()->SetUpdateAddressSource(this);
    alert->SetDelegate(MyAuxDelegate::sharedInstance());
    if (bForced) {
        alert->SetTag(MyAuxDelegate::TAG_FORCED_UPDATE);
        alert->AddButtonWithTitle(okay);
    } else {
        alert->SetTag(MyAuxDelegate::TAG_OPTIONAL_UPDATE);
        alert->AddButtonWithTitle(cancel);
        alert->AddButtonWithTitle(okay);
    }
    alert->AddTextView(Description(description, Utils::Rect<float>(12.0f, 45.0f, 260.0f, 120.0f), 15.0f));
    alert->Show();
    alert->Release();
}

void AppInfo::OnUpdateButton(CustomAlertView*, u32 button)
{
    // Read at the press: a forced update accepts whatever is pressed.
    if (GetInt("UpdatorForced", 0) == 1 || button == 1)
        Utils::OpenURL(GetString("AppURL"));
}

} // namespace Aux
