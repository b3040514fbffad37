#include <algorithm>

#include "Engine/Render/core_PostEffects.h"
#include "Engine/Render/core_PostProcess.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Runtime/core_Configs.h"
#include "Engine/Runtime/core_Global.h"
#include "RenderDevice/rd_RenderBufferObject.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const float QUARTER_SCALE = 0.25f;

Rd::RenderBufferObject* MakeTarget(const Utils::Dim<int>& size, float scale, bool multisampled,
                                   Rd::DepthStencilView* depthStencil)
{
    Rd::RenderTargetView* view = NewRenderTargetView();
    if (!view) {
        Utils::SafeRelease(depthStencil);
        return nullptr;
    }
    Rd::RT_DESC desc;
    desc.m_nWidth = u32(std::max(size.width, 1));
    desc.m_nHeight = u32(std::max(size.height, 1));
    desc.m_nDepth = 0;
    desc.m_fScale = scale;
    desc.m_RTFormat = Rd::SFMT_RGBA8U;
    desc.m_nDimension = Rd::RT_DIMENSION_2D;
    desc.m_bMultisampled = multisampled;
    if (view->Initialize(desc) != RESULT_OK)
        Utils::LogError("Failed to create a %ux%u post-process target.", desc.m_nWidth, desc.m_nHeight);
    return GetRenderDevice()->CreateRenderBufferObject(view, depthStencil);
}

} // namespace

PostProcess* PostProcess::Create(RenderSystem* owner)
{
    PostProcess* chain = new PostProcess(owner);
    chain->Initialize();
    return chain;
}

PostProcess::~PostProcess()
{
    RemoveAllEffects();
    Utils::SafeRelease(m_pFinalCopy);
    Utils::SafeRelease(m_pTargetA);
    Utils::SafeRelease(m_pTargetB);
    Utils::SafeRelease(m_pQuarter0);
    Utils::SafeRelease(m_pQuarter1);
}

Utils::Dim<int> PostProcess::GetViewSize() const
{
    const FViewSettings* view = m_pOwner ? m_pOwner->GetViewSettings() : nullptr;
    return view ? view->GetSize() : Utils::Dim<int>(1, 1);
}

bool PostProcess::Multisampled() const
{
    return GetRenderDevice()->GetMSAASamples() != 0;
}

void PostProcess::Initialize()
{
    // Large-screen devices draw the redirected frame at half size, unless the
    // configuration asks for full-size buffers.
    const Utils::SystemInfo* info = __PTR_GLOBAL->pSystemInfo;
    const bool bHalfSize = info && info->GetDeviceType() == Utils::SystemInfo::DEVICE_IPAD_HD &&
                           Configs::get(Configs::CONFIG_POSTPROCESS_FULL_SIZE) == 0;
    m_fScale = bHalfSize ? 0.5f : 1.0f;

    const Utils::Dim<int> size = GetViewSize();
    Rd::DepthStencilView* depthStencil = NewDepthStencilView();
    if (depthStencil) {
        Rd::DS_DESC desc;
        desc.m_nWidth = u32(std::max(size.width, 1));
        desc.m_nHeight = u32(std::max(size.height, 1));
        desc.m_fScale = m_fScale;
        desc.m_nFormat = Rd::SFMT_D24S8;
        desc.m_bMultisampled = Multisampled();
        depthStencil->Create(desc);
        // Both targets hold one reference of the shared view.
        depthStencil->AddRef();
    }
    m_pTargetA = MakeTarget(size, m_fScale, Multisampled(), depthStencil);
    m_pTargetB = MakeTarget(size, m_fScale, Multisampled(), depthStencil);
    if (m_fScale == 0.5f) {
        m_pFinalCopy = new PostEffect_Blit(this);
        m_pFinalCopy->Initialize();
    }
}

Rd::RenderBufferObject* PostProcess::MakeQuarterTarget() const
{
    return MakeTarget(GetViewSize(), QUARTER_SCALE, Multisampled(), nullptr);
}

Rd::RenderBufferObject* PostProcess::GetQuarterTarget0()
{
    if (!m_pQuarter0)
        m_pQuarter0 = MakeQuarterTarget();
    return m_pQuarter0;
}

Rd::RenderBufferObject* PostProcess::GetQuarterTarget1()
{
    if (!m_pQuarter1)
        m_pQuarter1 = MakeQuarterTarget();
    return m_pQuarter1;
}

u32 PostProcess::Begin()
{
    // A frame begun twice keeps the stack balanced: the stale redirect goes.
    if (m_bRedirected) {
        GetRenderDevice()->PopRenderBufferObject();
        m_bRedirected = false;
    }
    m_FrameEffects.clear();
    if (m_bEnabled)
        for (PostEffect* effect : m_Effects)
            if (effect->IsEnabled())
                m_FrameEffects.push_back(effect);
    if (m_pFinalCopy)
        m_FrameEffects.push_back(m_pFinalCopy);
    if (m_FrameEffects.empty())
        return RESULT_FAIL;
    m_pSource = m_pTargetA;
    if (!m_pTargetA || GetRenderDevice()->PushRenderBufferObject(m_pTargetA) != RESULT_OK) {
        // Nothing was redirected: the frame goes to the view as usual.
        m_FrameEffects.clear();
        return RESULT_FAIL;
    }
    m_bRedirected = true;
    return RESULT_OK;
}

u32 PostProcess::Render()
{
    if (!m_bRedirected)
        return RESULT_FAIL;
    Rd::RenderDevice* device = GetRenderDevice();
    device->PopRenderBufferObject();
    m_bRedirected = false;
    m_bPing = true;
    // Every effect of the frame was removed while it was drawn.
    if (m_FrameEffects.empty())
        return RESULT_FAIL;

    Rd::RASTERIZER_DESC rasterizer;
    device->GetRasterizerState(&rasterizer);
    rasterizer.CullMode = Rd::CULL_NONE;
    device->SetRasterizerState(&rasterizer);
    Rd::BLEND_DESC blend;
    device->GetBlendState(&blend);
    blend.BlendEnable[0] = false;
    device->SetBlendState(&blend);
    Rd::DEPTH_STENCIL_DESC depth;
    device->GetDepthStencilState(&depth);
    depth.DepthEnable = false;
    depth.DepthWriteMask = 1;
    device->SetDepthStencilState(&depth);

    const size_t last = m_FrameEffects.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        Rd::RenderBufferObject* target = m_bPing ? m_pTargetB : m_pTargetA;
        m_bPing = !m_bPing;
        if (device->PushRenderBufferObject(target) != RESULT_OK)
            continue;
        m_FrameEffects[i]->Render();
        device->PopRenderBufferObject();
        m_pSource = target;
    }
    m_FrameEffects[last]->Render();
    m_FrameEffects.clear();
    return RESULT_OK;
}

void PostProcess::EndFrame()
{
    if (m_bRedirected)
        Render();
}

PostEffect* PostProcess::AddEffect(const Utils::String& name)
{
    if (PostEffect* listed = FindEffect(name))
        return listed;
    PostEffect* effect = nullptr;
    if (name == "pe_blur")
        effect = new PostEffect_Blur(this);
    else if (name == "pe_glow")
        effect = new PostEffect_Glow(this);
    else
        return nullptr;
    effect->Initialize();
    m_Effects.push_back(effect);
    return effect;
}

PostEffect* PostProcess::FindEffect(const Utils::String& name) const
{
    for (PostEffect* effect : m_Effects)
        if (effect->GetName() == name)
            return effect;
    return nullptr;
}

u32 PostProcess::RemoveEffect(const Utils::String& name)
{
    const auto it = std::find_if(m_Effects.begin(), m_Effects.end(),
                                 [&name](const PostEffect* effect) { return effect->GetName() == name; });
    if (it != m_Effects.end()) {
        PostEffect* effect = *it;
        m_Effects.erase(it);
        // A frame in flight must not run an effect that is gone.
        m_FrameEffects.erase(std::remove(m_FrameEffects.begin(), m_FrameEffects.end(), effect), m_FrameEffects.end());
        effect->Release();
    }
    return RESULT_OK;
}

void PostProcess::RemoveAllEffects()
{
    for (PostEffect* effect : m_Effects) {
        m_FrameEffects.erase(std::remove(m_FrameEffects.begin(), m_FrameEffects.end(), effect), m_FrameEffects.end());
        effect->Release();
    }
    m_Effects.clear();
}

void PostProcess::Resize(const Utils::Dim<int>& size)
{
    for (Rd::RenderBufferObject* target : {m_pTargetA, m_pTargetB, m_pQuarter0, m_pQuarter1})
        if (target)
            target->resize(size);
}

} // namespace Core
