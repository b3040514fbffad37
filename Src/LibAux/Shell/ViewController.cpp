#include "LibAux/Shell/aux_ViewController.h"

#include "Engine/Runtime/core_Global.h"
#include "LibAux/Platform/aux_DeviceInfo.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "LibAux/Platform/aux_InterfaceOrientation.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

ViewController* ViewController::Create()
{
    return new ViewController();
}

Utils::Rect<float> ViewController::DefaultViewFrame()
{
    const Utils::SystemInfo& info = DeviceInfo();
    return Utils::Rect<float>(0.0f, 0.0f, float(info.GetScreenShortSide()), float(info.GetScreenLongSide()));
}

ViewController::ViewController() : m_ViewFrame(DefaultViewFrame()) {}

ViewController::~ViewController()
{
    if (m_pPresented) {
        m_pPresented->m_pPresenter = nullptr;
        Utils::SafeRelease(m_pPresented);
    }
}

bool ViewController::PresentModal(ViewController* controller, bool /*bAnimated*/)
{
    if (!controller || controller == this || controller->m_pPresenter || m_pPresented) {
        Utils::LogError("ViewController: a controller that is null, already shown or covered by another is not "
                        "presented.");
        return false;
    }
    controller->AddRef();
    controller->m_pPresenter = this;
    m_pPresented = controller;
    return true;
}

void ViewController::Dismiss(bool /*bAnimated*/)
{
    if (!m_pPresenter)
        return;
    m_pPresenter->m_pPresented = nullptr;
    m_pPresenter = nullptr;
    // The presenter's reference, last: it may be the only one left.
    Release();
}

bool ViewController::ShouldAutorotateToInterfaceOrientation(u32 orientation) const
{
    const char* const name = InterfaceOrientationName(orientation);
    return name && InfoDictionary::getInstance()->SupportsOrientation(name);
}

ViewController* GetRootViewController()
{
    return static_cast<ViewController*>(Core::__PTR_GLOBAL->pRootViewController);
}

} // namespace Aux
