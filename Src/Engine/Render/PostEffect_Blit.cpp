#include "Engine/Render/core_PostEffects.h"
#include "Engine/RenderResources/core_ResourceCache.h"
#include "Engine/RenderResources/core_ScreenQuad.h"
#include "PostEffectShared.h"
#include "RenderDevice/rd_GpuEffect.h"

namespace Core {

using namespace PostEffectDraw;

u32 PostEffect_Blit::Initialize()
{
    m_pEffect = ResourceCache::getInstance()->GetGpuEffect(Utils::String("shaders/gl_pe_blit.shader"));
    m_pBlit = m_pEffect ? m_pEffect->GetTechnique("blit") : nullptr;
    return RESULT_OK;
}

u32 PostEffect_Blit::Render()
{
    if (!m_pBlit)
        return RESULT_FAIL;
    m_pBlit->Apply();
    BoundTexture source(m_pBlit, "u_sourceMap", AcquireSourceTexture());
    ScreenQuad::getInstance()->Draw();
    return RESULT_OK;
}

} // namespace Core
