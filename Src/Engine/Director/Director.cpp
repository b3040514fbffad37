#include "Engine/Director/core_Director.h"

#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Director/core_SceneTransitionEmpty.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Physics/core_PhysObjMgr.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Render/core_PostProcess.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiModalView.h"
#include "RenderDevice/rd_RenderDevice.h"

namespace Core {

namespace {

// Where modal views find the windows of the scene on screen.
FuiManager* CurrentSceneWindowManager()
{
    const CScene* const scene = Director::getInstance()->GetCurrentScene();
    return scene ? scene->GetWindowManager() : nullptr;
}

Math::Vector2 ViewSizeOf(const RenderSystem* system)
{
    const FViewSettings* const view = system ? system->GetViewSettings() : nullptr;
    const Utils::Dim<int> size = view ? view->GetSize() : Utils::Dim<int>();
    return Math::Vector2(float(size.width), float(size.height));
}

} // namespace

Director* Director::getInstance()
{
    static Director s_Director;
    return &s_Director;
}

Director::Director()
{
    CreateUICamera();
    FuiModalView::SetSceneManagerSource(&CurrentSceneWindowManager);
}

void Director::CreateUICamera()
{
    m_pUICamera = Camera::create(ProjectionVolume::PT_ORTHOGRAPHIC, nullptr, Utils::String(UI_CAMERA_NAME));
}

void Director::StepPhysics(float fFrameTime)
{
    Phys::PhysicsDevice* const device = GetEnginePhysicsDevice();
    if (!device || !device->m_bRunning)
        return;
    device->Update(fFrameTime);
    PhysObjMgr::getInstance()->Update();
}

void Director::SetRenderContext(RenderSystem* system)
{
    if (!system)
        return;
    m_pRenderSystem = system;
    if (!m_pUICamera)
        CreateUICamera();
    if (const FViewSettings* const view = system->GetViewSettings()) {
        m_pUICamera->setOrthoHeight(view->GetHeight());
        m_pUICamera->setAspectRatio(view->GetAspect());
    }
    __PTR_GLOBAL->pUICamera = m_pUICamera;
    __PTR_GLOBAL->pCurrentRenderSystem = system;
}

// ---- switches ---------------------------------------------------------------------------

u32 Director::SwitchScene(CScene* scene, const Utils::String& name, CSceneTransition* transition)
{
    if (!scene || !GameProjectFile::getInstance()->HasScene(name))
        return 0;
    m_PendingSwitches.push_back(
        TransitionInfo{scene, name, transition ? transition : CSceneTransitionEmpty::Create()});
    return 1;
}

void Director::ProcessPendingSwitch()
{
    if (m_PendingSwitches.empty() || m_pTransition)
        return;
    CScene* const outgoing = m_pCurrentScene;
    m_pCurrentScene = nullptr;
    TransitionInfo request = m_PendingSwitches.front();
    m_PendingSwitches.pop_front();
    if (!m_pLoadingScene || outgoing == m_pLoadingScene) {
        m_pTransition = request.m_pTransition;
        m_pTransition->Start(outgoing, request.m_pScene, request.m_Name);
        return;
    }
    // Through the loading scene first; the request waits until it is on screen.
    m_pLoadingScene->AddRef();
    ReleaseRequest(m_AfterLoading);
    m_AfterLoading = request;
    m_pTransition = CSceneTransitionEmpty::Create();
    m_pTransition->Start(outgoing, m_pLoadingScene, Utils::String());
}

void Director::Update()
{
    const Root* const root = __PTR_GLOBAL->pRoot;
    const float fFrameTime = root ? root->fFrameTime : 0.0f;
    if (CScene* const scene = m_pCurrentScene) {
        if (TiledMap* const map = scene->GetTiledMap())
            map->Update(fFrameTime);
        scene->OnUpdate(fFrameTime);
        FuiManager* const windows = scene->GetWindowManager();
        windows->NotifyUpdate(fFrameTime);
        StepPhysics(fFrameTime);
        scene->OnLateUpdate(fFrameTime);
        windows->NotifyLateUpdate(fFrameTime);
        windows->Update(fFrameTime);
        return;
    }
    if (!m_pTransition)
        return;
    m_pTransition->Step(fFrameTime);
    if (!m_pTransition->IsDone())
        return;
    // The transition's reference of the incoming scene becomes the director's.
    m_pCurrentScene = m_pTransition->GetIncoming();
    m_pTransition->Finish();
    Utils::SafeRelease(m_pTransition);
    if (m_pCurrentScene && m_pCurrentScene == m_pLoadingScene && m_AfterLoading.m_pTransition) {
        m_PendingSwitches.push_back(m_AfterLoading);
        m_AfterLoading = TransitionInfo{nullptr, Utils::String(), nullptr};
    }
}

CScene* Director::GetCurrentScene() const
{
    if (m_pTransition)
        return m_pTransition->GetIncoming();
    return m_pCurrentScene;
}

// ---- drawing ----------------------------------------------------------------------------

void Director::Render()
{
    RenderPipeline2D* const pipeline = RenderPipeline2D::getInstance();
    const Math::Vector2 viewSize = ViewSizeOf(m_pRenderSystem);
    __PTR_GLOBAL->pUICamera = m_pUICamera;
    pipeline->BeginFrame();
    if (m_pTransition) {
        m_pTransition->RenderIncoming();
        pipeline->SetCamera(m_pUICamera, viewSize);
        pipeline->DrawChildren(m_pTransition->GetNode(), RenderPipeline2D::SORT_NONE);
    } else if (m_pCurrentScene) {
        m_pCurrentScene->Draw();
    }
    PostProcess* const chain = m_pRenderSystem ? m_pRenderSystem->GetPostProcess() : nullptr;
    if (__PTR_GLOBAL->bNoTransition && chain && chain->GetStage() == PostProcess::STAGE_SCENE_2D) {
        pipeline->Flush();
        chain->Render();
        pipeline->BeginFrame();
    }
    if (m_bShowStats) {
        pipeline->SetCamera(m_pUICamera, viewSize);
        const Root* const root = __PTR_GLOBAL->pRoot;
        const Rd::RenderDevice* const device = GetRenderDevice();
        m_Stats.Step(root ? root->fFrameTime : 0.0f, root ? root->fTimeScale : 1.0f,
                     device ? device->GetDrawCallCount() : 0);
    }
    pipeline->EndFrame();
}

void Director::OnWindowResized()
{
    if (CScene* const scene = GetCurrentScene())
        scene->OnWindowResized(m_pRenderSystem);
}

// ---- life ---------------------------------------------------------------------------------

void Director::Retire(CScene* scene)
{
    if (!scene)
        return;
    scene->OnExit();
    scene->OnDestroy();
    scene->Release();
}

void Director::ReleaseRequest(TransitionInfo& request)
{
    Utils::SafeRelease(request.m_pScene);
    Utils::SafeRelease(request.m_pTransition);
    request.m_Name.clear();
}

void Director::SetLoadingScene(CScene* scene)
{
    if (scene)
        scene->AddRef();
    Utils::SafeRelease(m_pLoadingScene);
    m_pLoadingScene = scene;
}

void Director::Destroy()
{
    Retire(m_pCurrentScene);
    m_pCurrentScene = nullptr;
    if (m_pTransition) {
        Retire(m_pTransition->GetOutgoing());
        Retire(m_pTransition->GetIncoming());
        Utils::SafeRelease(m_pTransition);
    }
    // Switches that never started: their scenes were never loaded, so they
    // only go.
    for (TransitionInfo& request : m_PendingSwitches)
        ReleaseRequest(request);
    m_PendingSwitches.clear();
    ReleaseRequest(m_AfterLoading);
    m_Stats.Destroy();
    Utils::SafeRelease(m_pLoadingScene);
    if (__PTR_GLOBAL->pUICamera == m_pUICamera)
        __PTR_GLOBAL->pUICamera = nullptr;
    Utils::SafeRelease(m_pUICamera);
}

void Director::SetCursor(const Utils::String&)
{
}

} // namespace Core
