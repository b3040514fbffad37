#pragma once
// The post effects a chain can run: glow ("pe_glow"), blur ("pe_blur") and the
// plain copy ("pe_blit"). Glow and blur work at quarter size in the chain's
// two shared quarter targets.
#include "Engine/Render/core_PostEffect.h"
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Math/math_Vector4.h"

namespace Rd {
class GpuEffect;
class RenderBufferObject;
class Technique;
} // namespace Rd

namespace Core {

class PostEffect_Glow : public PostEffect
{
public:
    explicit PostEffect_Glow(PostProcess* chain) : PostEffect("pe_glow", chain) {}

    u32 Initialize() override;
    u32 Render() override;
    // "Intensity", "GlowPower": floats above 0. "GlowStrength": a base-10
    // unsigned integer other than 0; the neighbour offset follows it.
    void SetParameter(const Utils::String& name, const Utils::String& text) override;
    Utils::String GetParameter(const Utils::String& name) const override;

    const Math::Vector2& GetNeighbourOffset() const { return m_NeighbourOffset; }

private:
    void ComputeNeighbourOffset();

    Rd::GpuEffect* m_pEffect = nullptr; // the resource cache's
    Rd::Technique* m_pBright = nullptr;
    Rd::Technique* m_pBlur = nullptr;
    Rd::Technique* m_pCompose = nullptr;
    float m_fIntensity = 0.8f;
    float m_fGlowPower = 1.0f;
    u32 m_nGlowStrength = 4;
    Math::Vector4 m_TapOffsets0;
    Math::Vector4 m_TapOffsets1;
    Math::Vector2 m_NeighbourOffset;
    Rd::RenderBufferObject* m_pQuarter0 = nullptr; // the chain's
    Rd::RenderBufferObject* m_pQuarter1 = nullptr; // the chain's
};

class PostEffect_Blur : public PostEffect
{
public:
    explicit PostEffect_Blur(PostProcess* chain) : PostEffect("pe_blur", chain) {}

    u32 Initialize() override;
    u32 Render() override;
    // "Iteration": a base-10 unsigned integer other than 0. "BlurSpread": the
    // float parse's value whatever its result (0 for an empty text).
    void SetParameter(const Utils::String& name, const Utils::String& text) override;
    Utils::String GetParameter(const Utils::String& name) const override;

private:
    Rd::GpuEffect* m_pEffect = nullptr; // the resource cache's
    Rd::Technique* m_pBlit = nullptr;
    Rd::Technique* m_pBlur = nullptr;
    u32 m_nIteration = 3;
    float m_fBlurSpread = 0.6f;
    Rd::RenderBufferObject* m_pQuarter0 = nullptr; // the chain's
    Rd::RenderBufferObject* m_pQuarter1 = nullptr; // the chain's
};

class PostEffect_Blit : public PostEffect
{
public:
    explicit PostEffect_Blit(PostProcess* chain) : PostEffect("pe_blit", chain) {}

    u32 Initialize() override;
    u32 Render() override;

private:
    Rd::GpuEffect* m_pEffect = nullptr; // the resource cache's
    Rd::Technique* m_pBlit = nullptr;
};

} // namespace Core
