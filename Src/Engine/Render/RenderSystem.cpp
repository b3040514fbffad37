#include <algorithm>

#include "Engine/Render/core_ISceneDirector.h"
#include "Engine/Render/core_PostProcess.h"
#include "Engine/Render/core_RenderPass.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_SceneManager.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const char* const DEFAULT_CAMERA_NAME = "Camera.Default";
const char* const CAMERA_CLASS = "Core.Camera";

void FitCameraToView(Camera* camera, const FViewSettings& view)
{
    if (!camera)
        return;
    camera->setOrthoHeight(view.GetHeight());
    camera->setAspectRatio(view.GetAspect());
}

bool PostProcessingAllowed()
{
    return __PTR_GLOBAL->bNoTransition != 0;
}

} // namespace

RenderSystem* RenderSystem::Create()
{
    return new RenderSystem();
}

RenderSystem* RenderSystem::GetCurrent()
{
    return __PTR_GLOBAL->pCurrentRenderSystem;
}

RenderSystem* RenderSystem::GetMain()
{
    const ISceneDirector* const director = __PTR_GLOBAL->pDirector;
    return director ? director->GetMainRenderSystem() : nullptr;
}

RenderSystem::~RenderSystem()
{
    for (RenderPass* pass : m_RenderPasses) {
        pass->OnRemoved(this);
        pass->Release();
    }
    m_RenderPasses.clear();
    // The chain reads the view's size: it goes first.
    Utils::SafeRelease(m_pPostProcess);
    delete m_pViewSettings;
    m_pViewSettings = nullptr;
    Utils::SafeRelease(m_pSceneManager);
    // A system that is gone must not stay the one rendering.
    if (__PTR_GLOBAL->pCurrentRenderSystem == this)
        __PTR_GLOBAL->pCurrentRenderSystem = nullptr;
}

void RenderSystem::BindView(FViewSettings* settings)
{
    delete m_pViewSettings;
    m_pViewSettings = settings;
    if (m_pSceneManager) {
        m_pViewSettings->SetCamera(m_pSceneManager->getCamera());
        FitCameraToView(m_pSceneManager->getCamera(), *m_pViewSettings);
    }
    if (IsMain())
        FitCameraToView(__PTR_GLOBAL->pUICamera, *m_pViewSettings);
}

void RenderSystem::SetRenderContext(Rd::RenderContext* context)
{
    if (!context)
        return;
    BindView(new RCViewSettings(context));
    m_pViewSettings->RegisterListener(this);
    if (!m_pPostProcess)
        m_pPostProcess = PostProcess::Create(this);
}

void RenderSystem::SetRenderTarget(Rd::RenderBufferObject* target)
{
    if (!target)
        return;
    BindView(new RTViewSettings(target));
}

u32 RenderSystem::InitDefault()
{
    SetSceneManager(SceneManager::create());
    AddRenderPass(RenderPass_Default::Create());
    return RESULT_OK;
}

Camera* RenderSystem::ChooseSceneCamera() const
{
    if (!__PTR_GLOBAL->bToolMode) {
        Node* child = m_pSceneManager->getRootNode() ? m_pSceneManager->getRootNode()->getChild(DEFAULT_CAMERA_NAME)
                                                     : nullptr;
        if (child && child->isClass(Utils::String(CAMERA_CLASS)))
            return static_cast<Camera*>(child);
    }
    return m_pSceneManager->getCamera();
}

void RenderSystem::SetSceneManager(SceneManager* scene)
{
    if (!scene || scene == m_pSceneManager)
        return;
    Utils::SafeRelease(m_pSceneManager);
    m_pSceneManager = scene;
    if (!__PTR_GLOBAL->bToolMode) {
        m_pSceneManager->initialize();
        if (Node* root = m_pSceneManager->getRootNode())
            root->initialize();
    }
    if (m_pViewSettings)
        m_pViewSettings->SetCamera(ChooseSceneCamera());
}

void RenderSystem::SetCamera(Camera* camera)
{
    if (ENGINE_ASSERT(m_pViewSettings))
        m_pViewSettings->SetCamera(camera);
}

Camera* RenderSystem::GetCamera() const
{
    return m_pViewSettings ? m_pViewSettings->GetCamera() : nullptr;
}

void RenderSystem::ResizeView(const Utils::Dim<u32>& size)
{
    if (m_pViewSettings)
        m_pViewSettings->Resize(Utils::Dim<int>(int(size.width), int(size.height)));
}

void RenderSystem::FitCamera(Camera* camera) const
{
    if (camera->getAspectRatio() == m_pViewSettings->GetAspect() &&
        camera->getOrthoHeight() == m_pViewSettings->GetHeight())
        return;
    camera->setAspectRatio(m_pViewSettings->GetAspect());
    camera->setOrthoHeight(m_pViewSettings->GetHeight());
}

u32 RenderSystem::BeginRender()
{
    m_bBegun = false;
    if (!m_pViewSettings)
        return RESULT_FAIL;
    if (m_pViewSettings->Begin() != RESULT_OK)
        return RESULT_FAIL;
    m_bBegun = true;
    __PTR_GLOBAL->pCurrentRenderSystem = this;
    if (Rd::RenderDevice* device = GetRenderDevice())
        device->SetClearColor(m_pViewSettings->GetClearColour());
    // A view without a camera still draws its passes; there is nothing to fit.
    if (Camera* camera = m_pViewSettings->GetCamera())
        FitCamera(camera);
    if (m_pPostProcess && PostProcessingAllowed())
        m_pPostProcess->Begin();
    return RESULT_OK;
}

void RenderSystem::Render()
{
    for (RenderPass* pass : m_RenderPasses)
        pass->Render(this);
    if (Rd::RenderDevice* device = GetRenderDevice()) {
        Rd::DEPTH_STENCIL_DESC depth;
        device->GetDepthStencilState(&depth);
        depth.DepthWriteMask = 1;
        device->SetDepthStencilState(&depth);
    }
    if (m_pPostProcess && PostProcessingAllowed() && m_pPostProcess->GetStage() == PostProcess::STAGE_RENDER_SYSTEM)
        m_pPostProcess->Render();
}

u32 RenderSystem::EndRender()
{
    if (!m_bBegun)
        return RESULT_FAIL;
    // Whatever stage the chain is in, a redirected frame is resolved before
    // the view ends: the render-target stack must be empty again.
    if (m_pPostProcess)
        m_pPostProcess->EndFrame();
    m_pViewSettings->End();
    return RESULT_OK;
}

void RenderSystem::ResetPasses()
{
    std::vector<RenderPass*> kept;
    for (RenderPass* pass : m_RenderPasses) {
        if (pass->IsPersistent()) {
            kept.push_back(pass);
            continue;
        }
        pass->OnRemoved(this);
        pass->Release();
    }
    m_RenderPasses.swap(kept);
}

void RenderSystem::ResetScene()
{
    ResetPasses();
    if (m_pSceneManager) {
        m_pSceneManager->clear();
        m_pSceneManager->collectLights();
        if (m_pViewSettings)
            m_pViewSettings->SetCamera(m_pSceneManager->getCamera());
    }
    if (m_pPostProcess)
        m_pPostProcess->RemoveAllEffects();
}

void RenderSystem::AddRenderPass(RenderPass* pass)
{
    if (pass)
        m_RenderPasses.push_back(pass);
}

void RenderSystem::AddFrameListener(FrameListener* listener)
{
    if (listener && std::find(m_pListeners.begin(), m_pListeners.end(), listener) == m_pListeners.end())
        m_pListeners.push_back(listener);
}

void RenderSystem::RemoveFrameListener(FrameListener* listener)
{
    m_pListeners.erase(std::remove(m_pListeners.begin(), m_pListeners.end(), listener), m_pListeners.end());
}

RenderSystem::FrameListener* RenderSystem::GetFrameListener(u32 index) const
{
    if (!ENGINE_ASSERT_TEXT(index < m_pListeners.size(), "Idx < m_pListeners.size()"))
        return nullptr;
    return m_pListeners[index];
}

void RenderSystem::NotifyFrameStarted()
{
    for (FrameListener* listener : m_pListeners)
        listener->FrameStarted();
}

void RenderSystem::NotifyFrameEnded()
{
    for (FrameListener* listener : m_pListeners)
        listener->FrameEnded();
}

void RenderSystem::OnEvent(Base::EventArgs* args)
{
    if (!args || !m_pViewSettings || args->m_nKind != Base::EVENT_RESIZE)
        return;
    const Rd::ResizeEventArgs* resize = static_cast<const Rd::ResizeEventArgs*>(args);
    m_pViewSettings->UpdateSize();
    if (m_pSceneManager)
        FitCameraToView(m_pViewSettings->GetCamera(), *m_pViewSettings);
    if (IsMain()) {
        FitCameraToView(__PTR_GLOBAL->pUICamera, *m_pViewSettings);
        __PTR_GLOBAL->pDirector->OnWindowResized();
    }
    if (m_pPostProcess)
        m_pPostProcess->Resize(m_pViewSettings->GetSize());
    Utils::Log("RenderSystem::OnWindowResized [%d %d].", resize->m_nWidth, resize->m_nHeight);
}

} // namespace Core
