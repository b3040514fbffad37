#include <GLES2/gl2.h>

#include "GLTestFixture.h"
#include "GLRenderDeviceES/gl_CallCounter.h"
#include "RenderDevice/rd_GraphicsView.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"

namespace {

using GLTest::DeviceTest;

GLint GetInt(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

TEST_F(DeviceTest, RepeatedIdenticalStateCostsNoGLCall)
{
    Rd::BLEND_DESC blend;
    blend.BlendEnable[0] = true;
    blend.SrcBlend = Rd::BLEND_SRC_ALPHA;
    blend.DestBlend = Rd::BLEND_INV_SRC_ALPHA;
    blend.RenderTargetWriteMask[0] = Rd::COLOUR_WRITE_RED | Rd::COLOUR_WRITE_ALPHA;
    Rd::DEPTH_STENCIL_DESC depth;
    depth.DepthEnable = false;
    depth.DepthWriteMask = 0;
    depth.StencilEnable = true;
    depth.FrontFace.StencilPassOp = Rd::STENCIL_REPLACE;
    depth.StencilRef = 2;
    Rd::RASTERIZER_DESC raster;
    raster.CullMode = Rd::CULL_NONE;
    raster.FrontCounterClockwise = false;

    m_pDevice->SetBlendState(&blend);
    m_pDevice->SetDepthStencilState(&depth);
    m_pDevice->SetRasterizerState(&raster);

    const GLRd::GLCallCounting counting;
    const u64 before = GLRd::GetGLCallCount();
    GLRd::GLCallTrace trace;
    m_pDevice->SetBlendState(&blend);
    m_pDevice->SetDepthStencilState(&depth);
    m_pDevice->SetRasterizerState(&raster);
    EXPECT_EQ(0u, trace.size());
    EXPECT_EQ(before, GLRd::GetGLCallCount());
    // The counter does count while a scope lives.
    m_pDevice->Clear(Rd::CLEAR_COLOUR);
    EXPECT_LT(before, GLRd::GetGLCallCount());
}

TEST_F(DeviceTest, ChangingOnlyTheDestinationFactorIssuesOneBlendFunc)
{
    Rd::BLEND_DESC blend;
    m_pDevice->GetBlendState(&blend);
    blend.DestBlend = Rd::BLEND_ONE;
    GLRd::GLCallTrace trace;
    m_pDevice->SetBlendState(&blend);
    ASSERT_EQ(std::vector<std::string>{"glBlendFunc"}, trace.calls());
    EXPECT_EQ(GL_ONE, GetInt(GL_BLEND_SRC_RGB));
    EXPECT_EQ(GL_ONE, GetInt(GL_BLEND_DST_RGB));
}

TEST_F(DeviceTest, StateRecordsReachGL)
{
    struct Case
    {
        const char* what;
        void (*change)(Rd::BLEND_DESC&, Rd::DEPTH_STENCIL_DESC&, Rd::RASTERIZER_DESC&);
        std::vector<std::string> calls;
        GLenum query;
        GLint expected;
    };
    const Case cases[] = {
        {"blend on", [](Rd::BLEND_DESC& b, Rd::DEPTH_STENCIL_DESC&, Rd::RASTERIZER_DESC&) { b.BlendEnable[0] = true; },
         {"glEnable"}, GL_BLEND, GL_TRUE},
        {"factor 13 acts as zero",
         [](Rd::BLEND_DESC& b, Rd::DEPTH_STENCIL_DESC&, Rd::RASTERIZER_DESC&) { b.SrcBlend = 13; }, {"glBlendFunc"},
         GL_BLEND_SRC_RGB, GL_ZERO},
        {"depth off", [](Rd::BLEND_DESC&, Rd::DEPTH_STENCIL_DESC& d, Rd::RASTERIZER_DESC&) { d.DepthEnable = false; },
         {"glDisable"}, GL_DEPTH_TEST, GL_FALSE},
        {"depth write 2 disables writes",
         [](Rd::BLEND_DESC&, Rd::DEPTH_STENCIL_DESC& d, Rd::RASTERIZER_DESC&) { d.DepthWriteMask = 2; },
         {"glDepthMask"}, GL_DEPTH_WRITEMASK, GL_FALSE},
        {"depth function greater",
         [](Rd::BLEND_DESC&, Rd::DEPTH_STENCIL_DESC& d, Rd::RASTERIZER_DESC&) { d.DepthFunc = Rd::CMP_GREATER; },
         {"glDepthFunc"}, GL_DEPTH_FUNC, GL_GREATER},
        {"stencil operation 3 writes zero",
         [](Rd::BLEND_DESC&, Rd::DEPTH_STENCIL_DESC& d, Rd::RASTERIZER_DESC&) { d.FrontFace.StencilPassOp = 3; },
         {"glStencilOp"}, GL_STENCIL_PASS_DEPTH_PASS, GL_ZERO},
        {"stencil reference",
         [](Rd::BLEND_DESC&, Rd::DEPTH_STENCIL_DESC& d, Rd::RASTERIZER_DESC&) { d.StencilRef = 5; },
         {"glStencilFunc"}, GL_STENCIL_REF, 5},
        {"read mask and back face are kept only",
         [](Rd::BLEND_DESC&, Rd::DEPTH_STENCIL_DESC& d, Rd::RASTERIZER_DESC&) {
             d.StencilReadMask = 1;
             d.BackFace.StencilFunc = Rd::CMP_NEVER;
         },
         {}, GL_STENCIL_BACK_FUNC, GL_ALWAYS},
        {"cull front",
         [](Rd::BLEND_DESC&, Rd::DEPTH_STENCIL_DESC&, Rd::RASTERIZER_DESC& r) { r.CullMode = Rd::CULL_FRONT; },
         {"glEnable", "glCullFace"}, GL_CULL_FACE_MODE, GL_FRONT},
        {"cull mode 7 is stored only",
         [](Rd::BLEND_DESC&, Rd::DEPTH_STENCIL_DESC&, Rd::RASTERIZER_DESC& r) { r.CullMode = 7; }, {},
         GL_CULL_FACE, GL_TRUE},
        {"clockwise front faces",
         [](Rd::BLEND_DESC&, Rd::DEPTH_STENCIL_DESC&, Rd::RASTERIZER_DESC& r) { r.FrontCounterClockwise = false; },
         {"glFrontFace"}, GL_FRONT_FACE, GL_CW},
    };
    for (const Case& c : cases) {
        Rd::BLEND_DESC blend;
        Rd::DEPTH_STENCIL_DESC depth;
        Rd::RASTERIZER_DESC raster;
        m_pDevice->SetBlendState(&blend);
        m_pDevice->SetDepthStencilState(&depth);
        m_pDevice->SetRasterizerState(&raster);
        c.change(blend, depth, raster);
        GLRd::GLCallTrace trace;
        m_pDevice->SetBlendState(&blend);
        m_pDevice->SetDepthStencilState(&depth);
        m_pDevice->SetRasterizerState(&raster);
        EXPECT_EQ(c.calls, trace.calls()) << c.what;
        EXPECT_EQ(c.expected, GetInt(c.query)) << c.what;

        Rd::DEPTH_STENCIL_DESC back;
        m_pDevice->GetDepthStencilState(&back);
        EXPECT_EQ(depth.StencilReadMask, back.StencilReadMask) << c.what;
        Rd::RASTERIZER_DESC rasterBack;
        m_pDevice->GetRasterizerState(&rasterBack);
        EXPECT_EQ(raster.CullMode, rasterBack.CullMode) << c.what;
    }
}

TEST_F(DeviceTest, InitialGLStateMatchesTheCacheDefaults)
{
    EXPECT_EQ(GL_TRUE, GetInt(GL_DEPTH_TEST));
    EXPECT_EQ(GL_LEQUAL, GetInt(GL_DEPTH_FUNC));
    EXPECT_EQ(GL_FALSE, GetInt(GL_BLEND));
    EXPECT_EQ(GL_TRUE, GetInt(GL_CULL_FACE));
    EXPECT_EQ(GL_BACK, GetInt(GL_CULL_FACE_MODE));
    EXPECT_EQ(GL_CCW, GetInt(GL_FRONT_FACE));

    Rd::BLEND_DESC blend;
    m_pDevice->GetBlendState(&blend);
    EXPECT_EQ(1u, blend.SrcBlend);
    EXPECT_EQ(0x0F, blend.RenderTargetWriteMask[7]);
    Rd::DEPTH_STENCIL_DESC depth;
    m_pDevice->GetDepthStencilState(&depth);
    EXPECT_TRUE(depth.DepthEnable);
    EXPECT_EQ(7u, depth.BackFace.StencilFunc);
}

TEST_F(DeviceTest, BeginFrameKeepsTheStateCaches)
{
    Rd::BLEND_DESC blend;
    blend.BlendEnable[0] = true;
    m_pDevice->SetBlendState(&blend);
    m_pDevice->BeginFrame();
    GLRd::GLCallTrace trace;
    m_pDevice->SetBlendState(&blend);
    EXPECT_EQ(0u, trace.size());
}

TEST_F(DeviceTest, ScissorFractionsFollowTheViewport)
{
    Rd::RenderDevice::SCISSOR_STATE state(true, 0.25f, 0.5f, 0.75f, 1.0f);
    m_pDevice->SetScissor(&state);
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(2, box[0]);
    EXPECT_EQ(4, box[1]);
    EXPECT_EQ(4, box[2]);
    EXPECT_EQ(4, box[3]);
    EXPECT_EQ(GL_TRUE, GetInt(GL_SCISSOR_TEST));

    Rd::RenderDevice::SCISSOR_STATE back;
    m_pDevice->GetScissor(&back);
    EXPECT_TRUE(back.m_bEnable);
    EXPECT_FLOAT_EQ(0.75f, back.m_fRight);
    m_pDevice->GetScissor(nullptr);
    m_pDevice->SetScissor(nullptr);

    // Clearing honours the scissor: only the top-middle block turns white.
    ClearTo(Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f));
    m_pHeadless->GetContext()->Present();
    EXPECT_TRUE(GLTest::Near(Pixel(3, 6), 255, 255, 255, 255)) << GLTest::Rgba(Pixel(3, 6));
    EXPECT_TRUE(GLTest::Near(Pixel(0, 0), 0, 0, 0, 255)) << GLTest::Rgba(Pixel(0, 0));

    // A disabled scissor still sends the rectangle.
    state.m_bEnable = false;
    GLRd::GLCallTrace trace;
    m_pDevice->SetScissor(&state);
    EXPECT_EQ((std::vector<std::string>{"glDisable", "glScissor"}), trace.calls());
}

// A second render context over the same view reuses its GL context: whatever the
// first left behind must not hide under caches that start again from the defaults.
TEST(GLRenderContextChange, ANewContextOnTheSameViewStartsFromTheCacheDefaults)
{
    Rd::RenderDevice* device = Rd::RenderDevice::getInstance();
    device->Initialize(Vfs::FileSystem::getInstance(), 0);
    Rd::GRAPHICS_VIEW_DESC desc;
    desc.m_nWidth = 8;
    desc.m_nHeight = 8;
    Rd::GraphicsProtocal* view = Rd::GraphicsView::viewWithFrame(desc);
    ASSERT_NE(nullptr, view);
    Rd::RenderContext* context = device->CreateRenderContext(view, Rd::RenderContextParams());
    ASSERT_NE(nullptr, context);
    context->ApplyViewport();

    Rd::BLEND_DESC blend;
    blend.RenderTargetWriteMask[0] = 0;
    device->SetBlendState(&blend);
    Rd::DEPTH_STENCIL_DESC depth;
    depth.StencilEnable = true;
    depth.StencilWriteMask = 0;
    depth.StencilRef = 5;
    depth.FrontFace.StencilFunc = Rd::CMP_NEVER;
    depth.FrontFace.StencilPassOp = Rd::STENCIL_REPLACE;
    device->SetDepthStencilState(&depth);
    Rd::RASTERIZER_DESC raster;
    raster.FrontCounterClockwise = false;
    device->SetRasterizerState(&raster);
    const Rd::RenderDevice::SCISSOR_STATE scissor(true, 0.0f, 0.0f, 0.0f, 0.0f);
    device->SetScissor(&scissor);
    context->Release();

    context = device->CreateRenderContext(view, Rd::RenderContextParams());
    ASSERT_NE(nullptr, context);
    context->ApplyViewport();
    GLboolean mask[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    for (const GLboolean channel : mask)
        EXPECT_EQ(GL_TRUE, channel);
    EXPECT_EQ(GL_FALSE, GetInt(GL_STENCIL_TEST));
    EXPECT_EQ(0xFF, GetInt(GL_STENCIL_WRITEMASK) & 0xFF);
    EXPECT_EQ(GL_ALWAYS, GetInt(GL_STENCIL_FUNC));
    EXPECT_EQ(0, GetInt(GL_STENCIL_REF));
    EXPECT_EQ(GL_KEEP, GetInt(GL_STENCIL_PASS_DEPTH_PASS));
    EXPECT_EQ(GL_CCW, GetInt(GL_FRONT_FACE));
    EXPECT_EQ(GL_FALSE, GetInt(GL_SCISSOR_TEST));

    // And the surface takes a clear again.
    device->BeginFrame();
    device->SetClearColor(Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
    device->Clear(Rd::CLEAR_COLOUR);
    unsigned char pixel[4] = {};
    glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(255, pixel[0]);
    EXPECT_EQ(0, pixel[2]);

    context->Release();
    view->Release();
    device->Shutdown();
}

} // namespace
