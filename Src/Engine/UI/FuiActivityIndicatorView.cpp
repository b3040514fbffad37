#include "Engine/UI/core_FuiActivityIndicatorView.h"

#include "Engine/Input/core_EventManager.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/UI/core_FuiTextField.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Tier0/Platform/util_SystemInfo.h"

namespace Core {

namespace {

// Window files by device type code; iphone6p and unknown codes have none.
const char* const WINDOW_FILES[Utils::SystemInfo::DEVICE_TYPE_COUNT][2] = {
    {"core/activity_indicator_ipad_p.wnd", "core/activity_indicator_ipad_l.wnd"},         // pc
    {"core/activity_indicator_iphone_p.wnd", "core/activity_indicator_iphone_l.wnd"},     // iphone
    {"core/activity_indicator_iphone4_p.wnd", "core/activity_indicator_iphone4_l.wnd"},   // iphone4
    {"core/activity_indicator_ipad_p.wnd", "core/activity_indicator_ipad_l.wnd"},         // ipad
    {"core/activity_indicator_ipadhd_p.wnd", "core/activity_indicator_ipadhd_l.wnd"},     // ipad_hd
    {"core/activity_indicator_iphone5_p.wnd", "core/activity_indicator_iphone5_l.wnd"},   // iphone5
    {"core/activity_indicator_iphone6_p.wnd", "core/activity_indicator_iphone6_l.wnd"},   // iphone6
    {"", ""},                                                                              // iphone6p
    {"core/activity_indicator_720_p.wnd", "core/activity_indicator_720_l.wnd"},           // hd720
    {"core/activity_indicator_1080_p.wnd", "core/activity_indicator_1080_l.wnd"},         // hd1080
};

// The indicator window files carry their message field under this name.
const char* const MESSAGE_FIELD = "3";

} // namespace

const char* const FuiActivityIndicatorView::WINDOW_NAME = "FuiActivityIndicatorView";

FuiActivityIndicatorView* FuiActivityIndicatorView::getInstance()
{
    static FuiActivityIndicatorView s_Instance;
    return &s_Instance;
}

FuiActivityIndicatorView::~FuiActivityIndicatorView() = default;

Utils::String FuiActivityIndicatorView::DefaultWindowFile(u32 nDeviceType, const Utils::Dim<int>& viewSize)
{
    if (nDeviceType >= Utils::SystemInfo::DEVICE_TYPE_COUNT)
        return Utils::String();
    const bool bPortrait = viewSize.width < viewSize.height;
    return Utils::String(WINDOW_FILES[nDeviceType][bPortrait ? 0 : 1]);
}

Utils::String FuiActivityIndicatorView::GetDefaultWindowFile() const
{
    Utils::Dim<int> viewSize;
    if (const RenderSystem* const main = RenderSystem::GetMain()) {
        if (const FViewSettings* const view = main->GetViewSettings())
            viewSize = view->GetSize();
    }
    return DefaultWindowFile(Utils::SystemInfo::getInstance()->GetDeviceType(), viewSize);
}

void FuiActivityIndicatorView::SetText(const Utils::String& text)
{
    if (!m_pWindow)
        return;
    if (FuiTextField* const field = m_pWindow->GetTextField(Utils::String(MESSAGE_FIELD)))
        field->SetContent(text);
}

void FuiActivityIndicatorView::OnBeforeShow()
{
    Utils::String file;
    if (!m_OverrideMaps.empty()) {
        const std::map<Utils::String, Utils::String>& overrides = m_OverrideMaps.back();
        const std::map<Utils::String, Utils::String>::const_iterator it =
            overrides.find(Utils::SystemInfo::getInstance()->GetDeviceTypeName());
        if (it != overrides.end())
            file = it->second;
    }
    if (file.empty())
        file = GetDefaultWindowFile();
    m_pWindow = file.empty() ? nullptr : FuiWindow::CreateFromFile(file);
    if (m_pWindow)
        m_pWindow->setName(WINDOW_NAME);
    m_bHasWindow = m_pWindow != nullptr;

    // No input reaches the scene, its windows or the game while the indicator shows.
    if (EventManager* const input = Root::getInstance()->pInputDevice) {
        m_nSavedInput = input->IsEnabled() ? 1 : 0;
        input->SetEnabled(false);
    }
}

void FuiActivityIndicatorView::OnAfterHide()
{
    if (EventManager* const input = Root::getInstance()->pInputDevice)
        input->SetEnabled(m_nSavedInput != 0);
}

} // namespace Core
