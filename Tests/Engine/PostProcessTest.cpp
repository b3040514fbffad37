#include <gtest/gtest.h>

#include "Engine/Render/core_PostEffects.h"
#include "Engine/Render/core_PostProcess.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Runtime/core_Configs.h"
#include "PostFxFixture.h"
#include "RenderDevice/rd_RenderBufferObject.h"
#include "RenderDevice/rd_GpuEffect.h"
#include "RenderDevice/rd_RenderContext.h"
#include "TestSupport/LogCapture.h"
#include "Tier0/Platform/util_SystemInfo.h"

using namespace PostFxTest;

namespace {

class PostProcessTest : public PostFxFixture
{
protected:
    void SetUp() override
    {
        PostFxFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_pSystem = Core::RenderSystem::Create();
        Rd::RenderContext* context = m_pHeadless->GetContext();
        context->AddRef();
        m_pSystem->SetRenderContext(context);
        m_pScene = new HalfWhitePass();
        m_pScene->AddRef(); // the test's
        m_pSystem->AddRenderPass(m_pScene);
        m_pChain = m_pSystem->GetPostProcess();
    }

    void TearDown() override
    {
        Utils::SafeRelease(m_pSystem);
        Utils::SafeRelease(m_pScene);
        PostFxFixture::TearDown();
    }

    // One frame of the render system; the stack depth after it.
    u32 Frame()
    {
        if (m_pSystem->BeginRender() == RESULT_OK)
            m_pSystem->Render();
        m_pSystem->EndRender();
        return m_pDevice->GetRenderTargetDepth();
    }

    Core::RenderSystem* m_pSystem = nullptr;
    HalfWhitePass* m_pScene = nullptr;
    Core::PostProcess* m_pChain = nullptr;
};

TEST_F(PostProcessTest, BlurThenGlowRunsThroughBothTargetsToTheScreenWithABlurredEdge)
{
    ASSERT_NE(nullptr, m_pChain);
    EXPECT_EQ(1.0f, m_pChain->GetScale());
    EXPECT_EQ(nullptr, m_pChain->GetFinalCopy());
    EXPECT_EQ(m_pChain->GetTargetA()->getDepthStencil(), m_pChain->GetTargetB()->getDepthStencil());

    // No effect: the frame goes straight to the screen with a hard edge.
    EXPECT_EQ(0u, Frame());
    EXPECT_EQ(0u, m_pScene->m_nDepthSeen);
    EXPECT_GT(Red(2), 240);
    EXPECT_LT(Red(SURFACE - 3), 15);
    EXPECT_EQ(0, GreyCount());

    Core::PostEffect* blur = m_pChain->AddEffect(Utils::String("pe_blur"));
    Core::PostEffect* glow = m_pChain->AddEffect(Utils::String("pe_glow"));
    ASSERT_NE(nullptr, blur);
    ASSERT_NE(nullptr, glow);
    EXPECT_EQ(0u, Frame());
    // The scene went into target A, the blur wrote B, the glow read B.
    EXPECT_EQ(1u, m_pScene->m_nDepthSeen);
    EXPECT_EQ(m_pChain->GetTargetB(), m_pChain->GetSource());
    EXPECT_FALSE(m_pChain->IsRedirected());
    EXPECT_GT(Red(2), 200);
    EXPECT_LT(Red(SURFACE - 3), 40);
    EXPECT_GE(GreyCount(), 3) << "edge " << Red(29) << " " << Red(31) << " " << Red(33) << " " << Red(35);

    // A disabled effect stays listed but the chain skips it: blur alone
    // writes straight to the screen.
    glow->SetEnabled(false);
    EXPECT_EQ(0u, Frame());
    EXPECT_EQ(m_pChain->GetTargetA(), m_pChain->GetSource());
    EXPECT_GE(GreyCount(), 2);
    blur->SetEnabled(false);
    EXPECT_EQ(0u, Frame());
    EXPECT_EQ(0u, m_pScene->m_nDepthSeen);
    EXPECT_EQ(0, GreyCount());
}

TEST_F(PostProcessTest, EveryStageEndsTheFrameResolvedAndTransitionsTurnTheChainOff)
{
    ASSERT_NE(nullptr, m_pChain);
    m_pChain->AddEffect(Utils::String("pe_blur"));
    for (const u32 stage : {1u, 2u, 7u}) {
        m_pChain->SetStage(stage);
        ASSERT_EQ(0u, m_pSystem->BeginRender());
        m_pSystem->Render();
        // Nothing ran the chain in these stages: the frame is still redirected.
        EXPECT_TRUE(m_pChain->IsRedirected()) << stage;
        EXPECT_EQ(1u, m_pDevice->GetRenderTargetDepth());
        m_pSystem->EndRender();
        EXPECT_EQ(0u, m_pDevice->GetRenderTargetDepth()) << "stage " << stage;
        // The redirected frame still reached the screen, blurred.
        EXPECT_GT(Red(2), 200) << stage;
        EXPECT_GE(GreyCount(), 2) << stage;
    }
    // Stage 1 resolved by the 2D drawing: nothing is left for the frame's end.
    m_pChain->SetStage(Core::PostProcess::STAGE_SCENE_2D);
    ASSERT_EQ(0u, m_pSystem->BeginRender());
    m_pSystem->Render();
    EXPECT_EQ(0u, m_pChain->Render());
    EXPECT_EQ(31u, m_pChain->Render());
    m_pSystem->EndRender();
    EXPECT_EQ(0u, m_pDevice->GetRenderTargetDepth());

    // While a scene transition runs the frame is never redirected.
    Core::__PTR_GLOBAL->bNoTransition = 0;
    m_pChain->SetStage(Core::PostProcess::STAGE_RENDER_SYSTEM);
    EXPECT_EQ(0u, Frame());
    EXPECT_EQ(0u, m_pScene->m_nDepthSeen);
    EXPECT_EQ(0, GreyCount());
}

TEST_F(PostProcessTest, EffectsAreListedByNameAndSceneResetsDropThem)
{
    ASSERT_NE(nullptr, m_pChain);
    Core::PostEffect* glow = m_pChain->AddEffect(Utils::String("pe_glow"));
    ASSERT_NE(nullptr, glow);
    EXPECT_EQ(glow, m_pChain->AddEffect(Utils::String("pe_glow")));
    EXPECT_EQ(nullptr, m_pChain->AddEffect(Utils::String("pe_blit")));
    EXPECT_EQ(nullptr, m_pChain->AddEffect(Utils::String("pe_sepia")));
    Core::PostEffect* blur = m_pChain->AddEffect(Utils::String("pe_blur"));
    EXPECT_EQ(blur, m_pChain->FindEffect(Utils::String("pe_blur")));
    EXPECT_EQ(2u, m_pChain->GetEffects().size());

    EXPECT_EQ(0u, m_pChain->RemoveEffect(Utils::String("pe_missing")));
    EXPECT_EQ(2u, m_pChain->GetEffects().size());
    EXPECT_EQ(0u, m_pChain->RemoveEffect(Utils::String("pe_glow")));
    ASSERT_EQ(1u, m_pChain->GetEffects().size());
    EXPECT_EQ(blur, m_pChain->GetEffects()[0]);

    m_pSystem->ResetScene();
    EXPECT_TRUE(m_pChain->GetEffects().empty());
    EXPECT_EQ(31u, m_pChain->Begin());
    EXPECT_EQ(0u, m_pDevice->GetRenderTargetDepth());

    // A render system bound to an off-screen target has no chain.
    Core::RenderSystem* offScreen = Core::RenderSystem::Create();
    offScreen->SetRenderTarget(m_pChain->GetQuarterTarget0());
    m_pChain->GetQuarterTarget0()->AddRef(); // the view took the test's reference
    EXPECT_EQ(nullptr, offScreen->GetPostProcess());
    offScreen->Release();
}

TEST_F(PostProcessTest, TargetsFollowTheViewSizeAtTheirOwnScale)
{
    ASSERT_NE(nullptr, m_pChain);
    Rd::RenderBufferObject* quarter = m_pChain->GetQuarterTarget0();
    ASSERT_NE(nullptr, quarter);
    EXPECT_EQ(quarter, m_pChain->GetQuarterTarget0());
    EXPECT_EQ(16u, quarter->getWidth());
    EXPECT_EQ(nullptr, quarter->getDepthStencil());
    Rd::RenderBufferObject* targetA = m_pChain->GetTargetA();
    m_pChain->Resize(Utils::Dim<int>(32, 48));
    EXPECT_EQ(targetA, m_pChain->GetTargetA());
    EXPECT_EQ(32u, targetA->getWidth());
    EXPECT_EQ(48u, m_pChain->GetTargetB()->getHeight());
    EXPECT_EQ(8u, quarter->getWidth());
    EXPECT_EQ(12u, quarter->getHeight());
}

struct ParameterCase
{
    const char* effect;
    const char* name;
    const char* text;
    const char* expected; // GetParameter afterwards
};

TEST_F(PostProcessTest, ParametersFollowTheirTextRules)
{
    ASSERT_NE(nullptr, m_pChain);
    const ParameterCase cases[] = {
        {"pe_glow", "Intensity", "", "0.800"},
        {"pe_glow", "Intensity", "1.25", "1.250"},
        {"pe_glow", "Intensity", "-2", "1.250"},
        {"pe_glow", "Intensity", "0", "1.250"},
        {"pe_glow", "Intensity", "3x", "1.250"},
        {"pe_glow", "GlowPower", "2", "2.000"},
        {"pe_glow", "GlowPower", "bright", "2.000"},
        {"pe_glow", "GlowStrength", "8", "8"},
        {"pe_glow", "GlowStrength", "0", "8"},
        {"pe_glow", "GlowStrength", "many", "8"},
        {"pe_glow", "GlowStrength", "-3", "8"},
        {"pe_glow", "Colour", "red", ""},
        {"pe_blur", "Iteration", "5", "5"},
        {"pe_blur", "Iteration", "0", "5"},
        {"pe_blur", "Iteration", "2.5", "5"},
        {"pe_blur", "BlurSpread", "1.5", "1.500"},
        {"pe_blur", "BlurSpread", "2.25px", "2.250"},
        {"pe_blur", "BlurSpread", "wide", "0.000"},
        {"pe_blur", "BlurSpread", "", "0.000"},
        {"pe_blur", "Spread", "1", ""},
    };
    for (const ParameterCase& c : cases) {
        Core::PostEffect* effect = m_pChain->AddEffect(Utils::String(c.effect));
        ASSERT_NE(nullptr, effect);
        effect->SetParameter(Utils::String(c.name), Utils::String(c.text));
        EXPECT_EQ(c.expected, effect->GetParameter(Utils::String(c.name)))
            << c.effect << " " << c.name << " = \"" << c.text << "\"";
    }
    // The neighbour offset follows the glow strength over the view width.
    auto* glow = static_cast<Core::PostEffect_Glow*>(m_pChain->FindEffect(Utils::String("pe_glow")));
    EXPECT_FLOAT_EQ(8.0f / SURFACE, glow->GetNeighbourOffset().x);
}

} // namespace

namespace {

TEST_F(PostProcessTest, TheShippedPostEffectShadersCompileWithEveryTechnique)
{
    struct ShaderCase
    {
        const char* file;
        std::vector<std::string> techniques;
    };
    const ShaderCase shaders[] = {
        {"shaders/gl_pe_glow.shader", {"bright", "blur", "compose"}},
        {"shaders/gl_pe_blur.shader", {"blit", "blur"}},
        {"shaders/gl_pe_blit.shader", {"blit"}},
    };
    for (const ShaderCase& shader : shaders) {
        Rd::GpuEffect* effect = Core::ResourceCache::getInstance()->GetGpuEffect(Utils::String(shader.file));
        ASSERT_NE(nullptr, effect) << shader.file;
        EXPECT_EQ(effect, Core::ResourceCache::getInstance()->GetGpuEffect(Utils::String(shader.file)));
        for (const std::string& name : shader.techniques)
            EXPECT_NE(nullptr, effect->GetTechnique(name)) << shader.file << " " << name;
    }
    TestSupport::LogCapture log;
    EXPECT_EQ(nullptr, Core::ResourceCache::getInstance()->GetGpuEffect(Utils::String("shaders/missing.shader")));
    EXPECT_TRUE(log.contains("Failed to load the GPU effect [shaders/missing.shader]."));
}

} // namespace

namespace {

TEST_F(PostProcessTest, LargeScreenDevicesDrawAtHalfSizeAndCopyOnceToTheScreen)
{
    Utils::SystemInfo* info = Utils::SystemInfo::getInstance();
    const u32 savedType = info->GetDeviceType();
    info->SetDeviceType(Utils::SystemInfo::DEVICE_IPAD_HD);
    Core::__PTR_GLOBAL->pSystemInfo = info;
    Core::RenderSystem* system = Core::RenderSystem::Create();
    Rd::RenderContext* context = m_pHeadless->GetContext();
    context->AddRef();
    system->SetRenderContext(context);
    info->SetDeviceType(savedType);
    Core::__PTR_GLOBAL->pSystemInfo = nullptr;
    HalfWhitePass* scene = new HalfWhitePass();
    system->AddRenderPass(scene);

    Core::PostProcess* chain = system->GetPostProcess();
    ASSERT_NE(nullptr, chain);
    EXPECT_EQ(0.5f, chain->GetScale());
    ASSERT_NE(nullptr, chain->GetFinalCopy());
    EXPECT_EQ(u32(SURFACE / 2), chain->GetTargetA()->getWidth());

    // No effect listed: the frame still goes through target A and the copy.
    ASSERT_EQ(0u, system->BeginRender());
    system->Render();
    EXPECT_EQ(1u, scene->m_nDepthSeen);
    system->EndRender();
    EXPECT_EQ(0u, m_pDevice->GetRenderTargetDepth());
    EXPECT_GT(Red(2), 240);
    EXPECT_LT(Red(SURFACE - 3), 15);
    // A scene reset keeps the copy.
    system->ResetScene();
    EXPECT_NE(nullptr, chain->GetFinalCopy());
    system->Release();
}

TEST_F(PostProcessTest, FullSizeConfigurationKeepsLargeScreenBuffersWhole)
{
    Utils::SystemInfo* info = Utils::SystemInfo::getInstance();
    const u32 savedType = info->GetDeviceType();
    info->SetDeviceType(Utils::SystemInfo::DEVICE_IPAD_HD);
    Core::__PTR_GLOBAL->pSystemInfo = info;
    Core::Configs::set(Core::Configs::CONFIG_POSTPROCESS_FULL_SIZE, 1);
    Core::RenderSystem* system = Core::RenderSystem::Create();
    Rd::RenderContext* context = m_pHeadless->GetContext();
    context->AddRef();
    system->SetRenderContext(context);
    Core::Configs::reset();
    info->SetDeviceType(savedType);
    Core::__PTR_GLOBAL->pSystemInfo = nullptr;

    Core::PostProcess* chain = system->GetPostProcess();
    ASSERT_NE(nullptr, chain);
    EXPECT_EQ(1.0f, chain->GetScale());
    EXPECT_EQ(nullptr, chain->GetFinalCopy());
    EXPECT_EQ(u32(SURFACE), chain->GetTargetA()->getWidth());
    system->Release();
}

} // namespace
