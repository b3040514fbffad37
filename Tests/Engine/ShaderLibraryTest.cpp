#include <gtest/gtest.h>

#include "Engine/Render/core_EffectDesc.h"
#include "Engine/Render/core_EffectFlags.h"
#include "RenderFixture.h"
#include "TestSupport/LogCapture.h"

using namespace RenderTest;

namespace {

// "fx": a technique whose material colour exists only in the texture-modifier
// variant, and one that never has it. The library lists a shared, an object
// and a material uniform, plus a uniform no variant declares.
std::map<std::string, std::string> FlagFiles()
{
    const std::string library =
        "<lib>\n" +
        LibraryEffect("fx", LibraryTechnique("lighting", TransformParams() + Param("u_tint", 80, 4) +
                                                             Param("u_missing", 80, 0) +
                                                             Param("u_scale", 80, 1, false, "1,0.5")) +
                                LibraryTechnique("plain", TransformParams())) +
        LibraryEffect("error", LibraryTechnique("lighting", TransformParams())) + "</lib>\n";
    const std::string fx = Effect(
        Technique("lighting",
                  "#ifdef DEFINE_TEXTURE_MODIFIER\n uniform vec4 u_tint;\n#endif\n",
                  "#ifdef DEFINE_TEXTURE_MODIFIER\n gl_FragColor = u_tint;\n#else\n gl_FragColor = vec4(0.0);\n#endif\n",
                  "<u_tint/>") +
        Technique("plain", "", "gl_FragColor = vec4(1.0);", ""));
    return {{"shaders/es_shaderlib.xml", library}, {"shaders/es_fx.shader", fx}, {"shaders/es_error.shader", ErrorEffect()}};
}

class ShaderLibraryTest : public RenderFixture
{
};

TEST(EffectFlags, NormalisationFoldsUVAnimationAndPicksOneEnvironment)
{
    const struct
    {
        u32 flags, expected;
    } cases[] = {
        {0x10, 0x80}, {0x90, 0x80}, {0x20, 0x80}, {0x30, 0x80}, {0x10C, 0x100}, {0xC, 0x8},
        {0x4, 0x4},   {0x0, 0x0},   {0x241, 0x241}, {0x11C, 0x180},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.expected, Core::NormaliseEffectFlags(entry.flags)) << std::hex << entry.flags;
}

TEST(EffectFlags, EveryBitGivesItsDefine)
{
    const struct
    {
        u32 flags;
        u8 shadow;
        Utils::ParamMap expected;
    } cases[] = {
        {0x1, 0, {{"DEFINE_ALPHA_TEST", "1"}}},
        {0x2, 0, {{"DEFINE_LIGHTING_MAP", "1"}}},
        {0x4, 0, {{"DEFINE_ENV_SPHERE", "1"}}},
        {0x8, 0, {{"DEFINE_ENV_CM", "1"}}},
        {0x40, 0, {{"DEFINE_SPECULAR", "1"}}},
        {0x80, 0, {{"DEFINE_TEXTURE_MODIFIER", "1"}}},
        {0x100, 0, {{"DEFINE_ENV_PROJ", "1"}}},
        {0x200, 0, {{"DEFINE_GPU_SKIN", "1"}}},
        {0x0, 1, {{"DEFINE_SHADOW_RECEIVER", "1"}}},
        {0x0, 0, {}},
    };
    for (const auto& entry : cases) {
        Utils::ParamMap defines;
        Core::EffectDefines(entry.flags, entry.shadow, defines);
        Utils::ParamMap expected = entry.expected;
        expected["MAX_GPU_BONES"] = "32";
        EXPECT_EQ(expected, defines) << std::hex << entry.flags;
    }
}

TEST_F(ShaderLibraryTest, TheLibrarySortsUniformsAndKeepsDefaults)
{
    TestSupport::LogCapture log;
    LoadLibrary(FlagFiles());
    const Core::EffectDesc* fx = m_pPipeline->FindEffect(Utils::String("fx"));
    ASSERT_NE(nullptr, fx);
    ASSERT_EQ(2u, fx->m_Techniques.size());
    const Core::EffectDesc::TechniqueDef* lighting = fx->m_Techniques.at("lighting");
    ASSERT_EQ(1u, lighting->m_Shared.size());
    EXPECT_EQ("u_viewProj", lighting->m_Shared[0]->m_Name);
    ASSERT_EQ(4u, lighting->m_PerDraw.size());
    const Core::EffectDesc::ParameterDef* scale = lighting->m_PerDraw[3];
    ASSERT_NE(nullptr, scale->m_pDefaultValues);
    EXPECT_EQ(1.0f, scale->m_pDefaultValues[0]);
    EXPECT_EQ(0.5f, scale->m_pDefaultValues[1]);
    EXPECT_EQ(nullptr, lighting->m_PerDraw[0]->m_pDefaultValues);
}

TEST_F(ShaderLibraryTest, ADefaultLongerThanItsTypeIsCutWithAMessage)
{
    const std::string library =
        "<lib>" + LibraryEffect("fx", LibraryTechnique("t", Param("u_a", 80, 0, false, "3,4,5,6") +
                                                               Param("u_b", 80, 5, false, "core/white.tex"))) +
        "</lib>";
    TestSupport::LogCapture log;
    LoadLibrary({{"shaders/es_shaderlib.xml", library}});
    const Core::EffectDesc* fx = m_pPipeline->FindEffect(Utils::String("fx"));
    ASSERT_NE(nullptr, fx);
    const Core::EffectDesc::TechniqueDef* technique = fx->m_Techniques.at("t");
    EXPECT_EQ(3.0f, technique->m_PerDraw[0]->m_pDefaultValues[0]);
    EXPECT_TRUE(log.contains("[u_a] has 4 default values, its type holds 1"));
    ASSERT_NE(nullptr, technique->m_PerDraw[1]->m_pDefaultText);
    EXPECT_EQ("core/white.tex", *technique->m_PerDraw[1]->m_pDefaultText);
}

TEST_F(ShaderLibraryTest, FlagWordsResolveToSharedSlotsPerNormalisedVariant)
{
    LoadLibrary(FlagFiles());
    const int modifier = m_pPipeline->GetEffectSlot(Utils::String("fx"), 0x10);
    ASSERT_GE(modifier, 0);
    EXPECT_EQ(modifier, m_pPipeline->GetEffectSlot(Utils::String("fx"), 0x90));
    EXPECT_EQ(modifier, m_pPipeline->GetEffectSlot(Utils::String("fx"), 0x20));
    const int plain = m_pPipeline->GetEffectSlot(Utils::String("fx"), 0x0);
    EXPECT_NE(modifier, plain);
    EXPECT_EQ(m_pPipeline->GetEffectSlot(Utils::String("fx"), 0xC), m_pPipeline->GetEffectSlot(Utils::String("fx"), 0x8));
    EXPECT_EQ(m_pPipeline->GetEffectSlot(Utils::String("fx"), 0x10C),
              m_pPipeline->GetEffectSlot(Utils::String("fx"), 0x100));
    EXPECT_EQ(0x80u, m_pPipeline->getInstance(modifier)->m_nFlags);

    // The define reaches the source: only the modifier variant has the material uniform.
    const Core::EffectInstance::Technique* withTint = m_pPipeline->getInstance(modifier)->GetTechnique("lighting");
    const Core::EffectInstance::Technique* without = m_pPipeline->getInstance(plain)->GetTechnique("lighting");
    ASSERT_NE(nullptr, withTint);
    ASSERT_NE(nullptr, without);
    ASSERT_EQ(1u, withTint->m_MaterialParams.size());
    EXPECT_EQ("u_tint", withTint->m_MaterialParams[0].m_Name);
    EXPECT_EQ(80u, withTint->m_MaterialParams[0].m_nUsage);
    EXPECT_TRUE(without->m_MaterialParams.empty());
    ASSERT_EQ(1u, withTint->m_FrameParams.size());
    EXPECT_EQ("u_viewProj", withTint->m_FrameParams[0].m_Name);
    ASSERT_EQ(1u, withTint->m_ObjectParams.size());
    EXPECT_EQ("u_world", withTint->m_ObjectParams[0].m_Name);

    // Another shadow mode compiles a receiving variant beside the first.
    m_pPipeline->SetShadowMode(1);
    const int receiving = m_pPipeline->GetEffectSlot(Utils::String("fx"), 0x10);
    EXPECT_NE(modifier, receiving);
    EXPECT_EQ(1u, m_pPipeline->getInstance(receiving)->m_nShadowMode);
    EXPECT_EQ(receiving, m_pPipeline->GetEffectSlot(Utils::String("fx"), 0x90));

    // Reset recompiles in place.
    const u32 count = m_pPipeline->GetInstanceCount();
    m_pPipeline->Reset();
    EXPECT_EQ(count, m_pPipeline->GetInstanceCount());
    EXPECT_NE(nullptr, m_pPipeline->getInstance(modifier)->GetTechnique("lighting"));
}

TEST_F(ShaderLibraryTest, AMissingOrBrokenLibraryIsLoggedAndLeavesItEmpty)
{
    {
        TestSupport::LogCapture log;
        LoadLibrary({{"shaders/other.xml", "<x/>"}});
        EXPECT_TRUE(log.has("Loading file [shaders/es_shaderlib.xml] failed, no such file."));
        EXPECT_TRUE(m_pPipeline->m_sharderLib.empty());
    }
    {
        TestSupport::LogCapture log;
        LoadLibrary({{"shaders/es_shaderlib.xml", "not xml at all"}});
        EXPECT_TRUE(log.has("Loading file [shaders/es_shaderlib.xml] failed, not a valid xml file."));
        EXPECT_TRUE(m_pPipeline->m_sharderLib.empty());
        EXPECT_EQ(-1, m_pPipeline->GetEffectSlot(Utils::String("fx"), 0));
    }
}

} // namespace
