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

const char* const GLOW_EFFECT_FILE = "shaders/gl_pe_glow.shader";

} // namespace

void PostEffect_Glow::ComputeNeighbourOffset()
{
    const Utils::Dim<int> size = m_pChain->GetViewSize();
    const float width = float(size.width > 0 ? size.width : 1);
    const float height = float(size.height > 0 ? size.height : 1);
    m_NeighbourOffset = Math::Vector2(float(m_nGlowStrength) / width, float(m_nGlowStrength) / height);
}

u32 PostEffect_Glow::Initialize()
{
    m_pQuarter0 = m_pChain->GetQuarterTarget0();
    m_pQuarter1 = m_pChain->GetQuarterTarget1();
    m_pEffect = ResourceCache::getInstance()->GetGpuEffect(Utils::String(GLOW_EFFECT_FILE));
    if (m_pEffect) {
        m_pBright = m_pEffect->GetTechnique("bright");
        m_pBlur = m_pEffect->GetTechnique("blur");
        m_pCompose = m_pEffect->GetTechnique("compose");
    }
    const Utils::Dim<int> size = m_pChain->GetViewSize();
    const float width = float(size.width > 0 ? size.width : 1);
    const float height = float(size.height > 0 ? size.height : 1);
    m_TapOffsets0 = Math::Vector4(0.5f / width, 0.5f / height, 2.5f / width, 0.5f / height);
    m_TapOffsets1 = Math::Vector4(0.5f / width, 2.5f / height, 2.5f / width, 2.5f / height);
    ComputeNeighbourOffset();
    return RESULT_OK;
}

u32 PostEffect_Glow::Render()
{
    // An effect whose shader did not load draws nothing rather than crash.
    if (!m_pBright || !m_pBlur || !m_pCompose || !m_pQuarter0 || !m_pQuarter1)
        return RESULT_FAIL;
    Rd::RenderDevice* device = GetRenderDevice();
    ScreenQuad* quad = ScreenQuad::getInstance();

    IntoTarget(device, m_pQuarter0, [&] {
        m_pBright->Apply();
        BoundTexture scene(m_pBright, "u_sceneMap", AcquireSourceTexture());
        if (Rd::Variable* taps = VariableOf(m_pBright, "u_tapOffs0"))
            taps->SetVector4(m_TapOffsets0);
        if (Rd::Variable* taps = VariableOf(m_pBright, "u_tapOffs1"))
            taps->SetVector4(m_TapOffsets1);
        quad->Draw();
    });
    IntoTarget(device, m_pQuarter1, [&] {
        m_pBlur->Apply();
        BoundTexture source(m_pBlur, "u_sourceMap", TextureOf(m_pQuarter0));
        if (Rd::Variable* offset = VariableOf(m_pBlur, "u_offsetToNeighborPixel"))
            offset->SetVector2(Math::Vector2(m_NeighbourOffset.x, 0.0f));
        quad->Draw();
    });
    IntoTarget(device, m_pQuarter0, [&] {
        m_pBlur->Apply();
        BoundTexture source(m_pBlur, "u_sourceMap", TextureOf(m_pQuarter1));
        if (Rd::Variable* offset = VariableOf(m_pBlur, "u_offsetToNeighborPixel"))
            offset->SetVector2(Math::Vector2(0.0f, m_NeighbourOffset.y));
        quad->Draw();
    });
    m_pCompose->Apply();
    BoundTexture scene(m_pCompose, "u_sceneMap", AcquireSourceTexture());
    BoundTexture glow(m_pCompose, "u_glowMap", TextureOf(m_pQuarter0));
    if (Rd::Variable* parameter = VariableOf(m_pCompose, "u_glowParameter"))
        parameter->SetVector2(Math::Vector2(m_fIntensity, m_fGlowPower));
    quad->Draw();
    return RESULT_OK;
}

void PostEffect_Glow::SetParameter(const Utils::String& name, const Utils::String& text)
{
    if (name == "Intensity" || name == "GlowPower") {
        float value = 0.0f;
        if (Utils::StringUtil::ToFloat(text, value) && value > 0.0f)
            (name == "Intensity" ? m_fIntensity : m_fGlowPower) = value;
    } else if (name == "GlowStrength") {
        u32 value = 0;
        if (ParseCount(text, value)) {
            m_nGlowStrength = value;
            ComputeNeighbourOffset();
        }
    }
}

Utils::String PostEffect_Glow::GetParameter(const Utils::String& name) const
{
    if (name == "Intensity")
        return Utils::String::Format("%.03f", m_fIntensity);
    if (name == "GlowPower")
        return Utils::String::Format("%.03f", m_fGlowPower);
    if (name == "GlowStrength")
        return Utils::String::Format("%d", int(m_nGlowStrength));
    return Utils::String();
}

} // namespace Core
