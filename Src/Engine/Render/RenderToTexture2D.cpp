#include <algorithm>

#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Render/core_RenderToTexture2D.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/RenderResources/core_ResourceCache.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "RenderDevice/rd_RenderBufferObject.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

std::vector<RenderToTexture2D*>& Targets()
{
    static std::vector<RenderToTexture2D*> targets;
    return targets;
}

const Math::ColourValue TRANSPARENT_BLACK(0.0f, 0.0f, 0.0f, 0.0f);

} // namespace

RenderToTexture2D* RenderToTexture2D::Create(const Utils::Dim<int>& size, u32 surfaceFormat)
{
    RenderToTexture2D* target = new RenderToTexture2D();
    Targets().push_back(target);
    target->m_pRenderSystem = Root::getInstance()->CreateRenderSystem();
    target->BindNewTarget(size, surfaceFormat);
    target->m_pRenderSystem->InitDefault();
    return target;
}

const std::vector<RenderToTexture2D*>& RenderToTexture2D::GetAll()
{
    return Targets();
}

RenderToTexture2D::~RenderToTexture2D()
{
    // The system (and with it the object holding the depth-stencil view) goes
    // before the view is handed back, so the pool never lists a freed view.
    if (m_pRenderSystem)
        Root::getInstance()->DestroyRenderSystem(m_pRenderSystem);
    m_pRenderSystem = nullptr;
    ResourceCache::getInstance()->ReleaseDepthStencil(m_pDepthStencil);
    m_pDepthStencil = nullptr;
    std::vector<RenderToTexture2D*>& targets = Targets();
    targets.erase(std::remove(targets.begin(), targets.end(), this), targets.end());
}

void RenderToTexture2D::BindNewTarget(const Utils::Dim<int>& size, u32 surfaceFormat)
{
    Rd::DepthStencilView* depthStencil = ResourceCache::getInstance()->AcquireDepthStencil(size);
    if (depthStencil)
        depthStencil->AddRef(); // the object's; the acquired one is the target's
    Rd::RenderBufferObject* object = nullptr;
    if (Rd::RenderTargetView* view = NewRenderTargetView()) {
        Rd::RT_DESC desc;
        desc.m_nWidth = u32(std::max(size.width, 0));
        desc.m_nHeight = u32(std::max(size.height, 0));
        desc.m_nDepth = 0;
        desc.m_fScale = 1.0f;
        desc.m_RTFormat = surfaceFormat;
        desc.m_nDimension = Rd::RT_DIMENSION_2D;
        desc.m_bMultisampled = GetRenderDevice()->GetMSAASamples() != 0;
        if (view->Initialize(desc) != RESULT_OK)
            Utils::LogError("Failed to create a %dx%d render-to-texture target.", size.width, size.height);
        object = GetRenderDevice()->CreateRenderBufferObject(view, depthStencil);
    } else if (depthStencil) {
        depthStencil->Release();
    }
    // Rebinding releases the previous object, and with it its reference of the
    // previous depth-stencil view; only then is the target's own one handed back.
    if (!object) {
        // The binding stays as it was; the failed object dropped its own reference.
        ResourceCache::getInstance()->ReleaseDepthStencil(depthStencil);
        return;
    }
    Rd::DepthStencilView* previous = m_pDepthStencil;
    m_pDepthStencil = depthStencil;
    m_pRenderSystem->SetRenderTarget(object);
    ResourceCache::getInstance()->ReleaseDepthStencil(previous);
    if (FViewSettings* view = m_pRenderSystem->GetViewSettings())
        view->SetClearColour(TRANSPARENT_BLACK);
}

void RenderToTexture2D::Resize(const Utils::Dim<int>& size)
{
    Rd::RenderBufferObject* object = GetRenderBufferObject();
    if (!object || (int(object->getWidth()) == size.width && int(object->getHeight()) == size.height))
        return;
    const u32 format = object->getRTCount() ? object->getRT(0)->GetDesc().m_RTFormat : u32(Rd::SFMT_RGBA8U);
    BindNewTarget(size, format);
}

Rd::RenderBufferObject* RenderToTexture2D::GetRenderBufferObject() const
{
    FViewSettings* view = m_pRenderSystem ? m_pRenderSystem->GetViewSettings() : nullptr;
    // The system is only ever bound to an off-screen object here.
    return view ? static_cast<RTViewSettings*>(view)->GetRenderBufferObject() : nullptr;
}

void RenderToTexture2D::RenderAll()
{
    const std::vector<RenderToTexture2D*>& targets = Targets();
    if (targets.empty())
        return;
    RenderSystem* current = __PTR_GLOBAL->pCurrentRenderSystem;
    for (RenderToTexture2D* target : targets) {
        if (!target->m_bEnabled || !target->m_pRenderSystem)
            continue;
        RenderSystem* system = target->m_pRenderSystem;
        if (system->BeginRender() == RESULT_OK)
            system->Render();
        system->EndRender();
    }
    __PTR_GLOBAL->pCurrentRenderSystem = current;
}

} // namespace Core
