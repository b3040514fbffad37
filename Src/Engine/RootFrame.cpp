// The engine half of a frame (Core::Root::Update), the end of a frame
// (Core::Root::EndFrame) and the frame clock's restarts. The frame allocates
// nothing of its own.
#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Audio/ad_AudioDevice.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Render/core_RenderToTexture2D.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Scene/core_TickableMgr.h"
#include "Engine/Timer/core_Clock.h"
#include "Engine/Timer/core_TriggerMgr.h"

namespace Core {

namespace {

// Frame times at or past the longest, or at or below the shortest, are stalls
// or clock trouble: the frame steps a typical time instead.
const f32 LONGEST_FRAME = 0.1f;
const f32 SHORTEST_FRAME = 0.001f;
const f32 STAND_IN_FRAME = 0.025f;
// What a restarted clock reads until the next frame measures.
const f32 RESTART_FRAME = 1.0f / 60.0f;

// The director takes part in the frame once start-up published it and it
// draws into a render system.
Director* ActiveDirector()
{
    if (!__PTR_GLOBAL->pDirector)
        return nullptr;
    Director* const director = Director::getInstance();
    return __PTR_GLOBAL->pDirector == director && director->GetMainRenderSystem() ? director : nullptr;
}

} // namespace

u32 Root::Update()
{
    Clock::getInstance()->GetTimeValues(&fTimeSinceStart, &fAbsoluteTime, &fFrameTime);
    if (fFrameTime >= LONGEST_FRAME || fFrameTime <= SHORTEST_FRAME)
        fFrameTime = STAND_IN_FRAME;
    fFrameTime *= fTimeScale;

    if (pAudioDevice)
        pAudioDevice->Update();
    const Director* const director = ActiveDirector();
    if (bInputEnabled && pInputDevice && !(director && director->HasTransition()))
        iOSInput::getInstance()->Update();
    TriggerMgr::getInstance()->Update(fFrameTime);
    if (Director* const active = ActiveDirector())
        active->Update();
    CutScene::UpdateRunningSequences();
    AnimationMgr::getInstance()->Update(fFrameTime);
    TickableMgr::getInstance()->Update(fFrameTime);
    ActorMgr::getInstance()->Update(fFrameTime);
    RenderToTexture2D::RenderAll();
    return RESULT_OK;
}

void Root::EndFrame()
{
    ActorMgr::getInstance()->DispatchMessages();
    DeferredRelease::getInstance()->Flush();
    HandlersMgr::getInstance()->Dispatch();
    if (Director* const active = ActiveDirector())
        active->ProcessPendingSwitch();
}

void Root::Resume()
{
    Clock::getInstance()->GetTimeValues(&fTimeSinceStart, &fAbsoluteTime, &fFrameTime);
    fFrameTime = RESTART_FRAME;
}

void Root::ResetFrameTime()
{
    Resume();
}

} // namespace Core
