#include "Engine/Director/core_SceneTransition.h"

#include <cstdint>
#include <cstdio>

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Input/core_EventManager.h"
#include "Engine/Render/core_PostProcess.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Render/core_RenderToTexture2D.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_TickableMgr.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiWindow.h"
#include "RenderDevice/rd_RenderBufferObject.h"
#include "RenderDevice/rd_RenderDevice.h"

namespace Core {

namespace {

// The step the incoming scene's window manager takes each time it is drawn.
const float INCOMING_STEP = 1.0f / 60.0f;

u32 s_nLiveTransitions = 0;

Rd::RenderBufferObject* Borrowed(Rd::RenderBufferObject* capture)
{
    if (capture)
        capture->AddRef();
    return capture;
}

EventManager* InputDevice()
{
    const Root* const root = __PTR_GLOBAL->pRoot;
    return root ? root->pInputDevice : nullptr;
}

} // namespace

u32 CSceneTransition::GetLiveCount()
{
    return s_nLiveTransitions;
}

CSceneTransition::CSceneTransition()
{
    if (s_nLiveTransitions++ == 0)
        __PTR_GLOBAL->bNoTransition = 0;
    char szName[16];
    std::snprintf(szName, sizeof(szName), "t_%x", unsigned(uintptr_t(this) & 0xFFFFFFFFu));
    m_pNode = Node::create(nullptr, Utils::String(szName));
}

CSceneTransition::~CSceneTransition()
{
    Utils::SafeRelease(m_pNode);
    Utils::SafeRelease(m_pCaptureA);
    Utils::SafeRelease(m_pCaptureB);
    if (--s_nLiveTransitions == 0)
        __PTR_GLOBAL->bNoTransition = 1;
}

void CSceneTransition::Start(CScene* outgoing, CScene* incoming, const Utils::String& sceneName)
{
    m_pOutgoing = outgoing;
    m_pIncoming = incoming;
    RenderSystem* const main = RenderSystem::GetMain();
    PostProcess* const chain = main ? main->GetPostProcess() : nullptr;
    if (chain) {
        m_pCaptureA = Borrowed(chain->GetTargetA());
        m_pCaptureB = Borrowed(chain->GetTargetB());
    }
    CaptureOutgoing();

    if (main)
        main->ResetScene();
    if (m_pIncoming) {
        if (!sceneName.empty())
            GameProjectFile::getInstance()->LoadScene(m_pIncoming, sceneName);
        else
            m_pIncoming->OnLoad();
    }

    // Loading took as long as it took: the clock starts over, and what moves
    // takes one ordinary step so the first frame shows it settled.
    Root* const root = __PTR_GLOBAL->pRoot;
    if (root)
        root->ResetFrameTime();
    const float fStep = root ? root->fFrameTime : INCOMING_STEP;
    CutScene::UpdateRunningSequences();
    AnimationMgr::getInstance()->Update(fStep);
    TickableMgr::getInstance()->Update(fStep);
    RenderToTexture2D::RenderAll();

    FuiWindow* const mainWindow = m_pIncoming ? m_pIncoming->GetMainWindow() : nullptr;
    CutScene* const cutScene = mainWindow ? mainWindow->GetCutScene() : nullptr;
    if (m_bPlayShowSequence && cutScene) {
        if (Animation* const show = cutScene->getAnimation(Utils::String(FuiWindow::SHOW_SEQUENCE)))
            cutScene->runAnimation(show);
        else
            cutScene->playAnimation(Utils::String(FuiWindow::DEFAULT_ANIMATION), false);
    }
    RenderIncoming();
    Begin();
}

void CSceneTransition::RenderInto(Rd::RenderBufferObject* capture, CScene* scene)
{
    Rd::RenderDevice* const device = GetRenderDevice();
    if (!device || !capture || device->PushRenderBufferObject(capture) != RESULT_OK)
        return;
    device->SetClearColor(scene ? scene->GetClearColour() : Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
    // The main system's pass clears depth where its draws test against it.
    device->Clear(Rd::CLEAR_COLOUR);
    if (scene) {
        if (RenderSystem* const main = RenderSystem::GetMain())
            main->Render();
        scene->DrawFrame();
    }
    device->PopRenderBufferObject();
}

void CSceneTransition::CaptureOutgoing()
{
    // The capture runs after the frame was presented: a device frame of its own.
    if (Rd::RenderDevice* const device = GetRenderDevice())
        device->BeginFrame();
    RenderInto(m_pCaptureA, m_pOutgoing);
    if (!m_pOutgoing)
        return;
    if (EventManager* const input = InputDevice())
        input->UnregisterListener(m_pOutgoing);
    m_pOutgoing->OnExit();
    m_pOutgoing->OnDestroy();
    Utils::SafeRelease(m_pOutgoing);
}

void CSceneTransition::Step(float fDeltaTime)
{
    if (!m_bDone)
        Update(fDeltaTime);
}

void CSceneTransition::RenderIncoming()
{
    if (!m_pIncoming)
        return;
    m_pIncoming->GetWindowManager()->Update(INCOMING_STEP);
    RenderInto(m_pCaptureB, m_pIncoming);
}

void CSceneTransition::Finish()
{
    if (!m_pIncoming)
        return;
    if (EventManager* const input = InputDevice())
        input->RegisterListener(m_pIncoming);
    RenderSystem* const main = RenderSystem::GetMain();
    if (FViewSettings* const view = main ? main->GetViewSettings() : nullptr)
        view->SetClearColour(m_pIncoming->GetClearColour());
    m_pIncoming->OnEnter();
}

} // namespace Core
