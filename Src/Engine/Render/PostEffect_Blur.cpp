#include "Engine/Render/core_PostEffects.h"
#include "Engine/Render/core_PostProcess.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/RenderResources/core_ResourceCache.h"
#include "Engine/RenderResources/core_ScreenQuad.h"
#include "PostEffectShared.h"
#include "RenderDevice/rd_GpuEffect.h"

namespace Core {

using namespace PostEffectDraw;

namespace {

const char* const BLUR_EFFECT_FILE = "shaders/gl_pe_blur.shader";

} // namespace

u32 PostEffect_Blur::Initialize()
{
    m_pQuarter0 = m_pChain->GetQuarterTarget0();
    m_pQuarter1 = m_pChain->GetQuarterTarget1();
    m_pEffect = ResourceCache::getInstance()->GetGpuEffect(Utils::String(BLUR_EFFECT_FILE));
    if (m_pEffect) {
        m_pBlit = m_pEffect->GetTechnique("blit");
        m_pBlur = m_pEffect->GetTechnique("blur");
    }
    return RESULT_OK;
}

u32 PostEffect_Blur::Render()
{
    if (!m_pBlit || !m_pBlur || !m_pQuarter0 || !m_pQuarter1)
        return RESULT_FAIL;
    Rd::RenderDevice* device = GetRenderDevice();
    ScreenQuad* quad = ScreenQuad::getInstance();

    IntoTarget(device, m_pQuarter0, [&] {
        m_pBlit->Apply();
        BoundTexture source(m_pBlit, "u_sourceMap", AcquireSourceTexture());
        quad->Draw();
    });

    const Utils::Dim<int> size = m_pChain->GetViewSize();
    const float width = float(size.width > 0 ? size.width : 1);
    const float height = float(size.height > 0 ? size.height : 1);
    const float spread = float(m_nIteration) * m_fBlurSpread;
    m_pBlur->Apply();
    if (Rd::Variable* offset = VariableOf(m_pBlur, "u_uvOffset"))
        offset->SetVector2(Math::Vector2(-spread / width, -spread / height));

    Rd::RenderBufferObject* last = m_pQuarter0;
    bool intoSecond = true;
    for (u32 i = 0; i < m_nIteration; ++i) {
        Rd::RenderBufferObject* target = intoSecond ? m_pQuarter1 : m_pQuarter0;
        Rd::RenderBufferObject* source = intoSecond ? m_pQuarter0 : m_pQuarter1;
        IntoTarget(device, target, [&] {
            BoundTexture bound(m_pBlur, "u_sourceMap", TextureOf(source));
            quad->Draw();
        });
        last = target;
        intoSecond = !intoSecond;
    }

    m_pBlit->Apply();
    BoundTexture result(m_pBlit, "u_sourceMap", TextureOf(last));
    quad->Draw();
    return RESULT_OK;
}

void PostEffect_Blur::SetParameter(const Utils::String& name, const Utils::String& text)
{
    if (name == "Iteration") {
        u32 value = 0;
        if (ParseCount(text, value))
            m_nIteration = value;
    } else if (name == "BlurSpread") {
        // Stored whatever the parse answers: the leading number, or 0.
        float value = 0.0f;
        Utils::StringUtil::ToFloat(text, value);
        m_fBlurSpread = value;
    }
}

Utils::String PostEffect_Blur::GetParameter(const Utils::String& name) const
{
    if (name == "Iteration")
        return Utils::String::Format("%d", int(m_nIteration));
    if (name == "BlurSpread")
        return Utils::String::Format("%.03f", m_fBlurSpread);
    return Utils::String();
}

} // namespace Core
