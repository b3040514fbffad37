#include <gtest/gtest.h>

#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/RenderResources/core_ScreenQuad.h"
#include "Engine/RenderResources/core_VertexFormat.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "RenderDevice/rd_DataStream.h"
#include "RenderDevice/rd_GpuEffect.h"
#include "RenderDevice/rd_InputLayout.h"
#include "RenderDevice/rd_RenderBufferObject.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_RenderTargetView.h"
#include "RenderDevice/rd_Technique.h"
#include "RenderDevice/rd_Texture.h"
#include "RenderDevice/rd_Variable.h"
#include "TestSupport/EffectWriter.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Image/img_StandardCodecs.h"

namespace {

// "Target" shows a render-target texture as the quad's coordinates give it;
// "Image" mirrors v, because image textures hold their top row at v = 0.
std::string QuadEffect()
{
    return "<effect>\n" + TestSupport::TexturedTechniqueXml("Target", false) +
           TestSupport::TexturedTechniqueXml("Image", true) + "</effect>\n";
}

// Quadrants of the picture, top row first: red, green / blue, white.
const unsigned QUADRANTS[2][2] = {{0xFF0000FFu, 0xFF00FF00u}, {0xFFFF0000u, 0xFFFFFFFFu}};

TestSupport::Bytes QuadrantPng()
{
    TestSupport::Bytes pixels;
    for (const auto& row : QUADRANTS)
        for (const unsigned colour : row)
            for (int channel = 0; channel < 4; ++channel)
                pixels.push_back((unsigned char)(colour >> (channel * 8)));
    return TestSupport::EncodePng(2, 2, 4, pixels);
}

class ScreenQuadTest : public testing::TestWithParam<u32>
{
protected:
    void SetUp() override
    {
        ImageLib::RegisterStandardCodecs();
        const std::string effect = QuadEffect();
        TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{
            {"textures/quadrants.png", QuadrantPng()},
            {"shaders/quad.fx", TestSupport::Bytes(effect.begin(), effect.end())}});
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_nWidth = 4;
        desc.m_nHeight = 4;
        desc.m_nMSAASamples = GetParam();
        m_pHeadless.reset(new TestSupport::EngineRoot(desc));
        ASSERT_TRUE(m_pHeadless->IsReady());
        m_pDevice = Core::GetRenderDevice();
        ASSERT_EQ(0u, Core::ScreenQuad::getInstance()->Initialize());
    }

    void TearDown() override
    {
        Core::ScreenQuad::getInstance()->Shutdown();
        Core::InputLayoutCache::getInstance()->Clear();
        m_pHeadless.reset();
    }

    // Draws the texture over the current target with the technique.
    void DrawQuad(Rd::GpuEffect* effect, const char* technique, Rd::Texture* texture)
    {
        Rd::Technique* program = effect->GetTechnique(technique);
        ASSERT_NE(nullptr, program);
        program->Apply();
        program->GetVariable("u_texture")->SetTexture(texture);
        Core::ScreenQuad::getInstance()->Draw();
    }

    std::unique_ptr<TestSupport::EngineRoot> m_pHeadless;
    Rd::RenderDevice* m_pDevice = nullptr;
};

TEST(ScreenQuad, VerticesShowRenderTargetsUpright)
{
    Core::ScreenQuad::Vertex flipped[Core::ScreenQuad::VERTEX_COUNT];
    Core::ScreenQuad::GetVertices(true, flipped);
    const float expected[4][5] = {
        {-1, 1, -1, 0, 1}, {1, 1, -1, 1, 1}, {1, -1, -1, 1, 0}, {-1, -1, -1, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        const float actual[5] = {flipped[i].x, flipped[i].y, flipped[i].z, flipped[i].u, flipped[i].v};
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(expected[i][j], actual[j]) << "vertex " << i << " field " << j;
    }
    Core::ScreenQuad::Vertex plain[Core::ScreenQuad::VERTEX_COUNT];
    Core::ScreenQuad::GetVertices(false, plain);
    EXPECT_EQ(0.0f, plain[0].v);
    EXPECT_EQ(1.0f, plain[3].v);
}

TEST(ScreenQuad, NeedsTheRenderDevice)
{
    // No device initialised: no vertex buffer type is registered.
    EXPECT_EQ(31u, Core::ScreenQuad::getInstance()->Initialize());
    EXPECT_EQ(nullptr, Core::ScreenQuad::getInstance()->GetVertexStream());
    Core::ScreenQuad::getInstance()->Draw();
}

TEST_P(ScreenQuadTest, APictureDrawnThroughARenderTargetToTheScreenshotKeepsItsQuadrants)
{
    Rd::VertexStream* stream = Core::ScreenQuad::getInstance()->GetVertexStream();
    ASSERT_NE(nullptr, stream);
    EXPECT_EQ(20u, stream->getInputLayout()->GetStrideByIndex(0));
    EXPECT_TRUE(m_pDevice->GetDeviceInfo().m_bRenderTargetFlipped);

    Rd::Texture* picture = Core::LoadTexture("textures/quadrants.png", true);
    ASSERT_NE(nullptr, picture);
    Rd::GpuEffect* effect = Core::NewGpuEffect();
    ASSERT_EQ(0u, effect->LoadFromFile("shaders/quad.fx", nullptr));

    Rd::RenderTargetView* view = Core::NewRenderTargetView();
    Rd::RT_DESC desc;
    desc.m_nWidth = 4;
    desc.m_nHeight = 4;
    desc.m_bMultisampled = GetParam() != 0;
    ASSERT_EQ(0u, view->Initialize(desc));
    Rd::Texture* target = view->GetTexture();
    Core::RTViewSettings offScreen(m_pDevice->CreateRenderBufferObject(view, nullptr));
    m_pHeadless->GetContext()->AddRef();
    Core::RCViewSettings onScreen(m_pHeadless->GetContext());

    // One frame: the picture into the render target, the target onto the screen.
    ASSERT_EQ(0u, onScreen.Begin());
    Rd::RASTERIZER_DESC noCulling;
    noCulling.CullMode = Rd::CULL_NONE;
    m_pDevice->SetRasterizerState(&noCulling);
    Rd::DEPTH_STENCIL_DESC noDepth;
    noDepth.DepthEnable = false;
    m_pDevice->SetDepthStencilState(&noDepth);
    ASSERT_EQ(0u, offScreen.Begin());
    DrawQuad(effect, "Image", picture);
    offScreen.End();
    DrawQuad(effect, "Target", target);
    onScreen.End();
    EXPECT_EQ(0u, m_pDevice->GetRenderTargetDepth());

    ASSERT_EQ(0u, m_pHeadless->GetContext()->SaveScreenshot(0, "quadrants.png"));
    unsigned width = 0, height = 0;
    TestSupport::Bytes rgba;
    ASSERT_TRUE(TestSupport::DecodePngRgba(TestSupport::ReadFile(TestSupport::DocumentsFolder() + "/quadrants.png"),
                                           width, height, rgba));
    ASSERT_EQ(4u, width);
    ASSERT_EQ(4u, height);
    for (unsigned y = 0; y < 4; ++y) {
        for (unsigned x = 0; x < 4; ++x) {
            const unsigned char* p = &rgba[(y * 4 + x) * 4];
            const unsigned pixel = unsigned(p[0]) | unsigned(p[1]) << 8 | unsigned(p[2]) << 16 | unsigned(p[3]) << 24;
            EXPECT_EQ(QUADRANTS[y / 2][x / 2], pixel) << "x " << x << ", y " << y << std::hex << ": " << pixel;
        }
    }

    target->Release();
    effect->Release();
    picture->Release();
}

INSTANTIATE_TEST_SUITE_P(Samples, ScreenQuadTest, testing::Values(0u, 4u),
                         [](const testing::TestParamInfo<u32>& info) {
                             return info.param ? std::string("Multisampled") : std::string("Plain");
                         });

} // namespace
