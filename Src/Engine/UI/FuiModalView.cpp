#include "Engine/UI/core_FuiModalView.h"

#include "Engine/Scene/core_Node.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

FuiModalView::SceneManagerSource s_SceneManagerSource = nullptr;

} // namespace

FuiModalView::~FuiModalView() = default;

void FuiModalView::SetSceneManagerSource(SceneManagerSource source)
{
    s_SceneManagerSource = source;
}

bool FuiModalView::Show()
{
    if (m_bShown)
        return false;
    OnBeforeShow();
    if (m_pWindow && m_bHasWindow) {
        FuiManager* const manager = s_SceneManagerSource ? s_SceneManagerSource() : nullptr;
        const Utils::String& name = m_pWindow->getName();
        if (!manager) {
            Utils::LogError("Modal view [%s]: no current scene; the window is not shown.", name.c_str());
        } else if (manager->GetRootNode()->getChild(name)) {
            Utils::LogError("Modal view [%s]: the scene already holds a window of that name.", name.c_str());
        } else {
            // The manager's root takes our reference when it accepts the window.
            manager->AddWindow(m_pWindow);
            if (m_pWindow->getParentNode() == manager->GetRootNode()) {
                manager->ShowWindow(name, nullptr);
                m_pManager = manager;
            } else {
                Utils::LogError("Modal view [%s]: the scene refused the window.", name.c_str());
            }
        }
        if (!m_pManager) {
            m_pWindow->Release();
            m_pWindow = nullptr;
            m_bHasWindow = false;
        }
    }
    m_bShown = true;
    return true;
}

void FuiModalView::Hide()
{
    if (!m_bShown)
        return;
    // The window goes from the manager that took it, whichever scene is current now.
    if (m_pWindow && m_bHasWindow && m_pManager)
        m_pManager->RemoveWindow(m_pWindow, true);
    m_pWindow = nullptr;
    m_bHasWindow = false;
    m_pManager = nullptr;
    m_bShown = false;
    OnAfterHide();
}

} // namespace Core
