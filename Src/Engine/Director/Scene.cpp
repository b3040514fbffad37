#include "Engine/Director/core_Scene.h"

#include <cstdint>

#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Director/core_DeviceLayouts.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Render/core_PostProcess.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Callback.h"

namespace Core {

CScene* CScene::Create()
{
    return new CScene();
}

CScene::CScene()
{
    m_pWindowManager = FuiManager::Create();
    m_pWindowManager->SetWindowSource(GameProjectFile::GetWindowSource());
    m_pTiledMap = TiledMap::Create();

    // A device type without a layout draws at the desktop's size.
    const Utils::SystemInfo* const info = Utils::SystemInfo::getInstance();
    const DeviceLayout* const layout = GetDeviceLayout(info->GetDeviceType());
    const DeviceLayout* const chosen = layout ? layout : GetDeviceLayout(Utils::SystemInfo::DEVICE_PC);
    const bool bLandscape = info->IsLandscape();
    m_nLogicalWidth = bLandscape ? chosen->m_nWidth : chosen->m_nHeight;
    m_nLogicalHeight = bLandscape ? chosen->m_nHeight : chosen->m_nWidth;
    FitMapCamera();
}

CScene::~CScene()
{
    Utils::SafeRelease(m_pWindowManager);
    m_pMainWindow = nullptr;
    Utils::SafeRelease(m_pTiledMap);
    Utils::SafeRelease(m_pEventCallback);
}

void CScene::FitMapCamera() const
{
    Camera* const camera = m_pTiledMap ? m_pTiledMap->getCamera() : nullptr;
    if (!camera || m_nLogicalHeight <= 0)
        return;
    camera->setAspectRatio(float(m_nLogicalWidth) / float(m_nLogicalHeight));
    camera->setOrthoHeight(float(m_nLogicalHeight));
}

// ---- input ------------------------------------------------------------------------------

void CScene::OnEvent(Base::EventArgs* args)
{
    if (!args)
        return;
    // Held for the length of the call: a controller may release what holds the scene.
    AddRef();
    m_pWindowManager->DispatchEvent(args);
    if (!args->m_bHandled && m_pTiledMap) {
        if (Base::EventListener* const target = m_pTiledMap->getEventTarget())
            target->OnEvent(args);
    }
    if (!args->m_bHandled && m_pEventCallback && m_bEventCallbackEnabled)
        m_pEventCallback->Invoke(u64(reinterpret_cast<uintptr_t>(args)));
    Release();
}

void CScene::SetEventCallback(Utils::CFuncPtrWrapper* callback)
{
    if (callback == m_pEventCallback) {
        Utils::SafeRelease(callback); // the caller's reference of the one held
        return;
    }
    Utils::SafeRelease(m_pEventCallback);
    m_pEventCallback = callback;
}

// ---- level ---------------------------------------------------------------------------------

void CScene::SetTiledMap(TiledMap* map, const Math::Vector3& scale)
{
    if (map != m_pTiledMap) {
        Utils::SafeRelease(m_pTiledMap);
        m_pTiledMap = map;
    } else if (map) {
        map->Release(); // the caller's reference of the level held already
    }
    if (!m_pTiledMap)
        return;
    FitMapCamera();
    if (scale != Math::Vector3::UNIT_SCALE)
        m_pTiledMap->getRootNode()->setScale(scale);
    if (!__PTR_GLOBAL->bToolMode) {
        m_pTiledMap->initialize();
        ActorMgr::getInstance()->StartPending();
    }
}

// ---- windows -------------------------------------------------------------------------------

FuiWindow* CScene::FindWindow(const Utils::String& name) const
{
    Node* const node = m_pWindowManager->GetRootNode()->getChild(name);
    return node && node->getKind() == FuiControl::KIND_WINDOW ? dynamic_cast<FuiWindow*>(node) : nullptr;
}

u32 CScene::AddWindow(FuiWindow* window)
{
    if (!window || m_pWindowManager->GetRootNode()->getChild(window->getName()))
        return 0;
    m_pWindowManager->AddWindow(window);
    if (window->getName() == FuiWindow::MAIN_WINDOW)
        m_pMainWindow = window;
    return 1;
}

void CScene::RemoveWindow(FuiWindow* window)
{
    if (!window)
        return;
    if (window == m_pMainWindow)
        m_pMainWindow = nullptr;
    m_pWindowManager->RemoveWindow(window, true);
}

void CScene::ShowWindow(const Utils::String& name)
{
    m_pWindowManager->ShowWindow(name, nullptr);
}

void CScene::HideWindow(FuiWindow* window, const Utils::String& sequenceName)
{
    if (window)
        m_pWindowManager->HideWindow(window->getName(), sequenceName);
}

FuiWindow* CScene::GetTopWindow() const
{
    return m_pWindowManager->GetTopWindow();
}

FuiWindow* CScene::GetTopOpenWindow() const
{
    const std::vector<FuiWindow*>& stack = m_pWindowManager->GetVisibleWindows();
    for (size_t i = stack.size(); i-- > 0;)
        if (!stack[i]->IsClosing())
            return stack[i];
    return nullptr;
}

void CScene::SwitchWindow(const Utils::String& name)
{
    HideWindow(GetTopWindow(), Utils::String());
    ShowWindow(name);
}

void CScene::PushWindow(const Utils::String& name)
{
    FuiWindow* const previous = GetTopWindow();
    const Utils::String previousName = previous ? previous->getName() : Utils::String();
    HideWindow(previous, Utils::String());
    ShowWindow(name);
    if (FuiWindow* const shown = FindWindow(name))
        shown->SetReturnWindowName(previousName);
}

void CScene::PopWindow(const Utils::String& sequenceName)
{
    FuiWindow* const top = GetTopWindow();
    const Utils::String returnName = top ? top->GetReturnWindowName() : Utils::String();
    HideWindow(top, sequenceName);
    if (!returnName.empty()) {
        ShowWindow(returnName);
        return;
    }
    // The popped window stays on the stack while it closes: the window below it comes back.
    if (FuiWindow* const below = GetTopOpenWindow())
        if (FuiWindowDelegate* const controller = below->GetDelegate())
            controller->onActive();
}

void CScene::RefreshLocalizedLabels()
{
    TextLabel::refreshLocalized();
}

// ---- screen --------------------------------------------------------------------------------

void CScene::OnWindowResized(RenderSystem* mainSystem)
{
    const FViewSettings* const view = mainSystem ? mainSystem->GetViewSettings() : nullptr;
    if (!view)
        return;
    const Utils::Dim<int>& size = view->GetSize();
    if (size.width == m_nLogicalWidth && size.height == m_nLogicalHeight)
        return;
    m_nLogicalWidth = size.width;
    m_nLogicalHeight = size.height;
}

void CScene::Draw()
{
    RenderPipeline2D* const pipeline = RenderPipeline2D::getInstance();
    const Math::Vector2 logicalSize{float(m_nLogicalWidth), float(m_nLogicalHeight)};
    if (m_pTiledMap) {
        pipeline->SetCamera(m_pTiledMap->getCamera(), logicalSize);
        m_pTiledMap->Render();
    }
    const RenderSystem* const current = RenderSystem::GetCurrent();
    PostProcess* const chain = current ? current->GetPostProcess() : nullptr;
    if (__PTR_GLOBAL->bNoTransition && chain && chain->GetStage() == PostProcess::STAGE_SCENE_2D) {
        pipeline->Flush();
        chain->Render();
        pipeline->BeginFrame();
    }
    OnDraw();
    pipeline->SetCamera(__PTR_GLOBAL->pUICamera, logicalSize);
    m_pWindowManager->Draw();
}

void CScene::DrawFrame()
{
    RenderPipeline2D* const pipeline = RenderPipeline2D::getInstance();
    pipeline->BeginFrame();
    Draw();
    pipeline->EndFrame();
}

} // namespace Core
