#include "Engine/Director/core_SceneTransitionEmpty.h"

#include "Engine/Render/core_PostProcess.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "RenderDevice/rd_RenderBufferObject.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Texture.h"
#include "Tier0/Utils/util_Callback.h"

namespace Core {

// The freeze's trigger callback. Disarmed when the transition goes, which
// also removes a trigger still waiting.
class CSceneTransitionEmpty::FreezeEnd : public Utils::CFunctionPtr
{
public:
    explicit FreezeEnd(CSceneTransition* transition) : m_pTransition(transition) {}
    u64 invoke(u64, u64, u64) override
    {
        if (m_pTransition)
            m_pTransition->SetDone();
        return 0;
    }
    void Disarm() { m_pTransition = nullptr; }

private:
    CSceneTransition* m_pTransition; // not owned
};

CSceneTransitionEmpty* CSceneTransitionEmpty::Create()
{
    return new CSceneTransitionEmpty();
}

CSceneTransitionEmpty::~CSceneTransitionEmpty()
{
    if (!m_pFreezeEnd)
        return;
    // Destroyed mid-switch (the director shut down): the trigger goes too.
    if (IsFreezeWaiting())
        TriggerMgr::getInstance()->RemoveTrigger(m_pFreezeTrigger);
    static_cast<FreezeEnd*>(m_pFreezeEnd->getCallback())->Disarm();
    m_pFreezeEnd->Release();
}

bool CSceneTransitionEmpty::IsFreezeWaiting() const
{
    return m_pFreezeEnd && m_pFreezeEnd->GetRefCount() > 1;
}

void CSceneTransitionEmpty::Update(float)
{
    // The trigger went without firing (the triggers were cleared): the
    // screen does not stay frozen.
    if (m_pFreezeEnd && !IsFreezeWaiting())
        SetDone();
}

void CSceneTransitionEmpty::Begin()
{
    RenderSystem* const main = RenderSystem::GetMain();
    const FViewSettings* const view = main ? main->GetViewSettings() : nullptr;
    const PostProcess* const chain = main ? main->GetPostProcess() : nullptr;
    Rd::RenderBufferObject* const capture = GetCaptureA();
    Rd::RenderTargetView* const target = capture && capture->getRTCount() ? capture->getRT(0) : nullptr;
    Rd::Texture* texture = target ? target->GetTexture() : nullptr; // one reference of ours
    Sprite* const picture = texture ? Sprite::create(texture, Utils::URect<int>()) : nullptr;
    Utils::SafeRelease(texture);
    if (picture) {
        const Rd::RenderDevice* const device = GetRenderDevice();
        picture->setFlipY(device && device->GetDeviceInfo().m_bRenderTargetFlipped);
        // The capture is drawn at the chain's resolution: scaled back to the view.
        const float fScale = chain && chain->GetScale() > 0.0f ? chain->GetScale() : 1.0f;
        picture->setImageScale(Math::Vector2(1.0f / fScale, 1.0f / fScale));
        const Utils::Dim<int> size = view ? view->GetSize() : Utils::Dim<int>();
        Node* const inNode = GetNode()->createChild(
            Utils::String("inNode"), Math::Vector3(float(size.width) * 0.5f, float(size.height) * 0.5f, 0.0f));
        inNode->attachObject(picture);
    }

    m_pFreezeEnd = new Utils::CFuncPtrWrapper(new FreezeEnd(this));
    m_pFreezeEnd->AddRef(); // the trigger takes the other one
    m_pFreezeTrigger = TriggerMgr::getInstance()->AddTrigger(m_pFreezeEnd, -1, FREEZE_SECONDS);
}

} // namespace Core
