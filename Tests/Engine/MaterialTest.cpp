#include <gtest/gtest.h>

#include "Component/cu_FileHandler.h"
#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/Render/core_MaterialParameter.h"
#include "Engine/Render/core_RenderData.h"
#include "RenderDevice/rd_Texture.h"
#include "RenderFixture.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedFileHandlers.h"

using namespace RenderTest;

namespace {

// "tinted": two techniques that both paint u_diffuseColor (the second halves
// it), and a third that scales a texture by a float.
std::map<std::string, std::string> MaterialFiles()
{
    const std::string colourParams = TransformParams() + Param("u_diffuseColor", 80, 4);
    const std::string library =
        "<lib>\n" +
        LibraryEffect("tinted", LibraryTechnique("lighting", colourParams) + LibraryTechnique("half", colourParams) +
                                    LibraryTechnique("textured", TransformParams() + Param("u_diffuseMap", 80, 5) +
                                                                     Param("u_gain", 80, 0) +
                                                                     Param("u_uvTM", 80, 6))) +
        LibraryEffect("plain", LibraryTechnique("lighting", TransformParams())) +
        LibraryEffect("broken", LibraryTechnique("lighting", TransformParams())) +
        LibraryEffect("error", LibraryTechnique("lighting", TransformParams())) + "</lib>\n";
    const std::string tinted = Effect(
        Technique("lighting", "uniform vec4 u_diffuseColor;", "gl_FragColor = u_diffuseColor;", "<u_diffuseColor/>") +
        Technique("half", "uniform vec4 u_diffuseColor;", "gl_FragColor = u_diffuseColor * 0.5;",
                  "<u_diffuseColor/>") +
        Technique("textured", "uniform sampler2D u_diffuseMap; uniform float u_gain; uniform mat4 u_uvTM;",
                  "gl_FragColor = texture2D(u_diffuseMap, (u_uvTM * vec4(v_uv, 0.0, 1.0)).xy) * u_gain;",
                  "<u_diffuseMap IsSampler=\"1\"/><u_gain/><u_uvTM/>"));
    return {{"shaders/es_shaderlib.xml", library},
            {"shaders/es_tinted.shader", tinted},
            {"shaders/es_plain.shader", Effect(Technique("lighting", "", "gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0);", ""))},
            {"shaders/es_broken.shader", Effect(Technique("lighting", "", "gl_FragColor = not_declared;", ""))},
            {"shaders/es_error.shader", ErrorEffect()}};
}

class MaterialTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        LoadLibrary(MaterialFiles());
    }

    // A 1 x 1 texture of one RGBA colour; premultiplied marks its alpha so.
    Rd::Texture* NewTexture(unsigned char r, unsigned char g, unsigned char b, unsigned char a, bool premultiplied)
    {
        Rd::Texture* texture =
            static_cast<Rd::Texture*>(m_pDevice->GetResourceManager()->CreateResource(Rd::RESOURCE_TEXTURE));
        const unsigned char pixel[4] = {r, g, b, a};
        EXPECT_EQ(0u, texture->CreateFromMemory(pixel, 1, 1, 4, premultiplied ? 1 : 0));
        return texture;
    }
};

TEST_F(MaterialTest, OneColourParameterFeedsEveryTechniqueByName)
{
    Utils::RefPtr<Core::Material> material(Core::Material::Create());
    material->SetEffect(Utils::String("tinted"), 0);
    ASSERT_GE(material->GetEffectSlot(), 0);
    EXPECT_EQ(3u, material->GetBindings().size());
    EXPECT_EQ(3u, material->GetParameters().size()); // colour, texture, gain; the UV matrix needs a UV flag

    material->setColor(Math::ColourValue(1.0f, 0.0f, 1.0f, 1.0f));
    unsigned pixel = DrawWith(material.get(), "lighting");
    EXPECT_TRUE(Near(pixel, 255, 0, 255, 255)) << Rgba(pixel);
    pixel = DrawWith(material.get(), "half");
    EXPECT_TRUE(Near(pixel, 128, 0, 128, 128)) << Rgba(pixel);

    material->setColor(Math::ColourValue(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(Math::ColourValue(0.0f, 1.0f, 0.0f, 1.0f), material->getColor());
    pixel = DrawWith(material.get(), "half");
    EXPECT_TRUE(Near(pixel, 0, 128, 0, 128)) << Rgba(pixel);
}

TEST_F(MaterialTest, TextureAndFloatParametersReachTheirSamplersAndUniforms)
{
    Utils::RefPtr<Core::Material> material(Core::Material::Create());
    material->SetEffect(Utils::String("tinted"), 0);
    material->SetDiffuseMap(NewTexture(200, 100, 50, 255, false));
    static_cast<Core::Parameter_UserDataFloat*>(material->GetParameter("u_gain"))->m_Value = 0.5f;
    const unsigned pixel = DrawWith(material.get(), "textured");
    EXPECT_TRUE(Near(pixel, 100, 50, 25, 128)) << Rgba(pixel);
}

TEST_F(MaterialTest, UVFlagsChooseTheAnimatedParameterAndRebindingDropsValues)
{
    Utils::RefPtr<Core::Material> material(Core::Material::Create());
    material->SetEffect(Utils::String("tinted"), 0x10);
    ASSERT_NE(nullptr, material->GetParameter("u_uvTM"));
    EXPECT_EQ(nullptr, material->GetParameter("u_uvTM")->Clone());
    EXPECT_NE(nullptr, dynamic_cast<Core::Parameter_UVPanner*>(material->GetParameter("u_uvTM")));
    EXPECT_EQ(0x10u, material->GetEffectFlags());
    material->setColor(Math::ColourValue(0.2f, 0.2f, 0.2f, 1.0f));

    material->SetEffect(Utils::String("tinted"), 0x20);
    EXPECT_NE(nullptr, dynamic_cast<Core::Parameter_UVRotator*>(material->GetParameter("u_uvTM")));
    EXPECT_EQ(Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f), material->getColor());
}

TEST_F(MaterialTest, BlendFactorsFollowTheModeAndTheTexturesAlpha)
{
    Utils::RefPtr<Core::Material> material(Core::Material::Create());
    material->SetEffect(Utils::String("tinted"), 0);
    material->SetBlendMode(Core::Material::BLEND_ALPHA);
    EXPECT_TRUE(material->IsTranslucent());
    EXPECT_EQ(1u, material->GetSrcBlend());
    EXPECT_EQ(0u, material->GetDestBlend());

    const struct
    {
        u32 mode;
        bool premultiplied;
        u32 src, dest;
    } cases[] = {
        {2, true, 1, 5}, {2, false, 4, 5}, {3, true, 1, 1}, {3, false, 4, 1}, {4, false, 2, 3},
    };
    for (const auto& entry : cases) {
        material->SetBlendMode(entry.mode);
        material->SetDiffuseMap(NewTexture(255, 255, 255, 255, entry.premultiplied));
        EXPECT_EQ(entry.src, material->GetSrcBlend()) << entry.mode << entry.premultiplied;
        EXPECT_EQ(entry.dest, material->GetDestBlend()) << entry.mode << entry.premultiplied;
    }
    const struct
    {
        u32 mode;
        bool translucent;
    } kinds[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, true}, {5, false}};
    for (const auto& entry : kinds) {
        material->SetBlendMode(entry.mode);
        EXPECT_EQ(entry.translucent, material->IsTranslucent()) << entry.mode;
    }
}

TEST_F(MaterialTest, AnUnknownEffectOrAFailedCompileDrawsThroughTheErrorSlot)
{
    const struct
    {
        const char* effect;
        const char* logged;
    } cases[] = {
        {"nowhere", "Effect [nowhere] is not in the shader library; the error effect stands in."},
        {"broken", "Effect [broken] flags [0x0] does not compile; the error effect stands in."},
    };
    for (const auto& entry : cases) {
        TestSupport::LogCapture log;
        Utils::RefPtr<Core::Material> material(Core::Material::Create());
        material->SetEffect(Utils::String(entry.effect), 0);
        EXPECT_TRUE(log.has(entry.logged)) << entry.effect;
        ASSERT_GE(material->GetEffectSlot(), 0) << entry.effect;
        EXPECT_EQ("error", m_pPipeline->getInstance(material->GetEffectSlot())->m_Name);
        const unsigned pixel = DrawWith(material.get());
        EXPECT_TRUE(Near(pixel, 255, 0, 255, 255)) << entry.effect << " " << Rgba(pixel);

        // Asked again: the same stand-in, not logged twice.
        log.clear();
        Utils::RefPtr<Core::Material> again(Core::Material::Create());
        again->SetEffect(Utils::String(entry.effect), 0);
        EXPECT_EQ(material->GetEffectSlot(), again->GetEffectSlot());
        EXPECT_FALSE(log.contains("stands in"));
    }
}

TEST_F(MaterialTest, WithoutAnyEffectTheMaterialIsInertAndNeverQueued)
{
    // No error effect either: a library of its own without one.
    m_pPipeline->Shutdown();
    LoadLibrary({{"shaders/es_shaderlib.xml", "<lib/>"}});
    TestSupport::LogCapture log;
    Utils::RefPtr<Core::Material> material(Core::Material::Create());
    material->SetEffect(Utils::String("nowhere"), 0);
    EXPECT_EQ(-1, material->GetEffectSlot());
    EXPECT_TRUE(log.contains("The error effect [error] cannot be compiled"));

    // Accessors of uniforms the material does not have do nothing.
    material->setColor(Math::ColourValue(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Math::ColourValue(0.5f, 0.5f, 0.5f, 1.0f), material->getColor());
    material->SetDiffuseMap(NewTexture(1, 2, 3, 4, false)); // taken over and released: no leak
    EXPECT_EQ(nullptr, material->GetDiffuseMap());
    material->SetBlendMode(Core::Material::BLEND_ALPHA);
    material->SetAddressMode(Core::Material::ADDRESS_REPEAT);
    material->ApplyParameters("lighting");

    Core::RenderData data;
    data.m_pMaterial = material.get();
    data.m_pVertexStream = Quad();
    data.m_nVertexCount = 4;
    data.m_nPrimitiveType = Rd::PT_TRIANGLE_STRIP;
    m_pPipeline->QueueRenderData(&data, Core::RenderPipeline::QUEUE_OPAQUE);
    m_pPipeline->Render();
    m_pPipeline->ClearQueues();
}

TEST_F(MaterialTest, QueuedDataDrawOpaqueThenTranslucentWithTheMaterialsBlend)
{
    Utils::RefPtr<Core::Material> opaque(Core::Material::Create());
    opaque->SetEffect(Utils::String("tinted"), 0);
    opaque->setColor(Math::ColourValue(0.0f, 0.0f, 1.0f, 1.0f));
    Utils::RefPtr<Core::Material> glass(Core::Material::Create());
    glass->SetEffect(Utils::String("tinted"), 0);
    glass->setColor(Math::ColourValue(1.0f, 0.0f, 0.0f, 0.5f));
    glass->SetBlendMode(Core::Material::BLEND_ALPHA);
    glass->SetDiffuseMap(NewTexture(255, 255, 255, 255, false)); // straight alpha: (4, 5)

    const Math::Matrix4 world = Math::Matrix4::IDENTITY;
    Core::RenderData base, over;
    for (Core::RenderData* data : {&base, &over}) {
        data->m_pVertexStream = Quad();
        data->m_nVertexCount = 4;
        data->m_nPrimitiveType = Rd::PT_TRIANGLE_STRIP;
        data->m_pWorldMatrix = &world;
    }
    base.m_pMaterial = opaque.get();
    over.m_pMaterial = glass.get();

    m_pPipeline->Initialize();
    m_pDevice->BeginFrame();
    m_pDevice->SetClearColor(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
    m_pDevice->Clear(Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH);
    // Filed translucent first: still drawn after the opaque one.
    m_pPipeline->QueueRenderData(&over, Core::RenderPipeline::QUEUE_TRANSLUCENT);
    m_pPipeline->QueueRenderData(&base, Core::RenderPipeline::QUEUE_OPAQUE);
    m_pPipeline->Render();
    m_pPipeline->ClearQueues();
    const unsigned pixel = m_pHeadless->ReadPixel(4, 4);
    EXPECT_TRUE(Near(pixel | 0xFF000000u, 128, 0, 128, 255, 3)) << Rgba(pixel);
}

TEST_F(MaterialTest, MoreThan32BonesAreCutWithAMessage)
{
    const std::string library =
        "<lib>" + LibraryEffect("skin", LibraryTechnique("lighting", TransformParams() + Param("u_bones", 6, 3))) +
        "</lib>";
    const std::string skin = Effect(
        "  <technique name=\"lighting\">\n"
        "   <vertex><source>attribute vec3 a_position; uniform mat4 u_viewProj; uniform mat4 u_world;\n"
        "    uniform vec4 u_bones[MAX_GPU_BONES * 3];\n"
        "    void main() { vec4 shift = (u_bones[95] - u_bones[94]) * 0.001;\n"
        "     gl_Position = u_viewProj * (u_world * vec4(a_position, 1.0)) + shift; }"
        "</source><variables><u_viewProj/><u_world/><u_bones/></variables></vertex>\n"
        "   <pixel><source>void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }</source></pixel>\n"
        "  </technique>\n");
    m_pPipeline->Shutdown();
    LoadLibrary({{"shaders/es_shaderlib.xml", library}, {"shaders/es_skin.shader", skin}});
    Utils::RefPtr<Core::Material> material(Core::Material::Create());
    material->SetEffect(Utils::String("skin"), 0x200);
    ASSERT_GE(material->GetEffectSlot(), 0);

    std::vector<Math::Matrix4> bones(40, Math::Matrix4::IDENTITY);
    Core::RenderData data;
    data.m_pMaterial = material.get();
    data.m_pVertexStream = Quad();
    data.m_nVertexCount = 4;
    data.m_nPrimitiveType = Rd::PT_TRIANGLE_STRIP;
    data.m_pBoneMatrices = bones.data();
    data.m_nBoneCount = 40;
    TestSupport::LogCapture log;
    m_pDevice->BeginFrame();
    m_pDevice->SetClearColor(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
    m_pDevice->Clear(Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH);
    m_pPipeline->QueueRenderData(&data, Core::RenderPipeline::QUEUE_OPAQUE);
    m_pPipeline->Render();
    m_pPipeline->ClearQueues();
    EXPECT_TRUE(log.has("A render datum has 40 bones; only the first 32 are drawn."));
    EXPECT_TRUE(Near(m_pHeadless->ReadPixel(4, 4), 0, 255, 0, 255));
}

} // namespace

namespace {

// A loader of its own format ("tmat") that makes a material bound to "tinted"
// with the flag word it was handed, as the material loader does.
class FlagLoader : public CU::IObjectLoader
{
public:
    FlagLoader() : CU::IObjectLoader(Utils::String("TestMaterial")) {}
    bool read(Vfs::DataStream&) override { return true; }
    void setLoadParam(u32 param) override { m_nFlags = param; }
    CU::Component* createInstance() override
    {
        Core::Material* material = Core::Material::Create();
        material->SetEffect(Utils::String("tinted"), m_nFlags | 0x20);
        return material;
    }
    u32 m_nFlags = 0;
};

class FlagHandler : public CU::IFileHandler
{
public:
    CU::IObjectLoader* createLoader() override { return new FlagLoader(); }
};

TEST_F(MaterialTest, LoadHandsTheFlagWordToTheLoaderAndNamesTheMaterial)
{
    EXPECT_EQ(nullptr, Core::Material::Load(Utils::String("nothing.unknownext"), 0));

    FlagHandler handler;
    TestSupport::ScopedFileHandlers handlers;
    handlers.Add("tmat", &handler);
    std::map<std::string, std::string> files = MaterialFiles();
    files["things/glass.tmat"] = "any";
    TestSupport::MountTestFiles(files);
    Utils::RefPtr<Core::Material> material(Core::Material::Load(Utils::String("things/glass.tmat"), 0x1));
    ASSERT_NE(nullptr, material.get());
    EXPECT_EQ("things/glass.tmat", material->GetName());
    EXPECT_EQ(0x21u, material->GetEffectFlags());
    EXPECT_NE(nullptr, dynamic_cast<Core::Parameter_UVRotator*>(material->GetParameter("u_uvTM")));
}

} // namespace
