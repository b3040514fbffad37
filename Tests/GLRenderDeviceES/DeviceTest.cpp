#include <GLES2/gl2.h>

#include <thread>

#include "GLTestFixture.h"
#include "GLRenderDeviceES/gl_CallCounter.h"
#include "RenderDevice/rd_DepthStencilView.h"
#include "RenderDevice/rd_GraphicsView.h"
#include "RenderDevice/rd_ThreadBlock.h"
#include "TestSupport/LogCapture.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"

namespace {

using GLTest::DeviceTest;

TEST(GLRenderDevice, InitialisesWithItsLogLinesAndCapabilities)
{
    TestSupport::LogCapture log;
    GLRd::HeadlessDevice headless;
    ASSERT_TRUE(headless.IsReady());

    EXPECT_TRUE(log.has("GLRenderDevice::Initialize with MSAA [0]."));
    EXPECT_TRUE(log.contains("GL_VENDOR:   "));
    EXPECT_TRUE(log.contains("GL_RENDERER: "));
    EXPECT_TRUE(log.contains("GL_VERSION:  "));
    EXPECT_TRUE(log.contains("MAX_TEXTURE_SIZE:  "));
    EXPECT_TRUE(log.contains("MAX_VERTEX_UNIFORM_VECTORS:  "));
    EXPECT_TRUE(log.has("GLRenderDevice: Stencil buffer is available."));
    EXPECT_TRUE(log.has("GLRenderDevice: GL_OES_mapbuffer is available."));
    EXPECT_TRUE(log.has("m_Parameter.WindowSize: surface size: 8x8"));

    const Rd::DeviceInfo& info = headless.GetDevice()->GetDeviceInfo();
    EXPECT_FALSE(info.m_Renderer.empty());
    EXPECT_FALSE(info.m_Vendor.empty());
    EXPECT_FALSE(info.m_Version.empty());
    EXPECT_EQ(197u, info.m_nStencilCaps);
    // The fragment stage's image units, an ES 2.0 query (at least 8).
    EXPECT_GE(info.m_nTextureUnits, 8u);
    EXPECT_GE(info.m_nMaxTextureSize, 64u);
    EXPECT_EQ(info.m_nMaxTextureSize, info.m_nMaxTextureSize2);
    EXPECT_TRUE(info.m_bRenderTargetFlipped);
    EXPECT_EQ(0u, headless.GetDevice()->GetMSAASamples());
}

TEST_F(DeviceTest, ClearsTheSurfaceToTheClearColour)
{
    ClearTo(Math::ColourValue(0.25f, 0.5f, 0.75f, 1.0f));
    m_pHeadless->GetContext()->Present();

    for (const auto& at : {std::make_pair(0, 0), std::make_pair(7, 7), std::make_pair(3, 4)})
        EXPECT_TRUE(GLTest::Near(Pixel(at.first, at.second), 64, 128, 191, 255))
            << at.first << "," << at.second << ": " << GLTest::Rgba(Pixel(at.first, at.second));

    const Math::ColourValue clear = m_pDevice->GetClearColor();
    EXPECT_FLOAT_EQ(0.25f, clear.r);
    EXPECT_FLOAT_EQ(0.75f, clear.b);
    m_pDevice->SetClearDepth(0.5f);
    m_pDevice->SetClearStencil(3);
    EXPECT_FLOAT_EQ(0.5f, m_pDevice->GetClearDepth());
    EXPECT_EQ(3, m_pDevice->GetClearStencil());
}

TEST_F(DeviceTest, ASecondRenderContextIsRefusedAndTheFirstStays)
{
    Rd::GRAPHICS_VIEW_DESC viewDesc;
    Rd::GraphicsProtocal* view = Rd::GraphicsView::viewWithFrame(viewDesc);
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(nullptr, m_pDevice->CreateRenderContext(view, Rd::RenderContextParams()));
    view->Release();

    // The first context's view draws on once its context is current again.
    ASSERT_TRUE(m_pHeadless->GetView()->makeContextCurrent());
    m_pHeadless->GetView()->restoreColorBuffer();
    ClearTo(Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
    m_pHeadless->GetContext()->Present();
    EXPECT_TRUE(GLTest::Near(Pixel(2, 2), 255, 0, 0, 255)) << GLTest::Rgba(Pixel(2, 2));
}

TEST_F(DeviceTest, PacksColoursWithRedInTheLowByte)
{
    EXPECT_EQ(0x7FFF3F00u, m_pDevice->ColourToPacked(Math::ColourValue(0.0f, 0.25f, 1.0f, 0.5f)));
    const Math::ColourValue colour = m_pDevice->PackedToColour(0xFF0000FFu);
    EXPECT_FLOAT_EQ(1.0f, colour.r);
    EXPECT_FLOAT_EQ(0.0f, colour.g);
    EXPECT_FLOAT_EQ(1.0f, colour.a);
}

TEST_F(DeviceTest, DefaultTextureFilterIsStoredForLaterTextures)
{
    m_pDevice->SetDefaultTextureFilter(8, 4);
    EXPECT_EQ(8u, m_pDevice->GetDefaultTextureFilter());
    EXPECT_EQ(4u, m_pDevice->GetDefaultTextureAnisotropy());
    m_pDevice->SetDefaultTextureFilter(0, 0);
}

TEST_F(DeviceTest, RenderTargetStackRefusesNullAndEmptyPops)
{
    EXPECT_EQ(31u, m_pDevice->PushRenderBufferObject(nullptr));
    EXPECT_EQ(31u, m_pDevice->PopRenderBufferObject());
}

TEST_F(DeviceTest, DrawsCountPerFrameAndUnknownPrimitivesAreRefused)
{
    m_pDevice->BeginFrame();
    EXPECT_EQ(31u, m_pDevice->DrawPrimitive(6, 0, 3));
    EXPECT_EQ(0u, m_pDevice->GetDrawCallCount());
    EXPECT_EQ(0u, m_pDevice->DrawPrimitive(Rd::PT_POINTS, 0, 0));
    EXPECT_EQ(1u, m_pDevice->GetDrawCallCount());
    m_pDevice->BeginFrame();
    EXPECT_EQ(0u, m_pDevice->GetDrawCallCount());
}

TEST_F(DeviceTest, LoaderThreadFillsABufferInsideTheThreadBlock)
{
    Rd::VertexBuffer* buffer = nullptr;
    std::thread loader([&] {
        Rd::ThreadBlock* block = m_pDevice->GetThreadBlock();
        block->Begin();
        buffer = NewVertexBuffer(3 * sizeof(GLTest::ColourVertex));
        GLTest::ColourVertex vertices[3];
        GLTest::FillTriangle(vertices, 0xFF00FF00u);
        buffer->Update(0, 0, vertices);
        block->Flush();
        block->End();
    });
    loader.join();
    ASSERT_NE(nullptr, buffer);

    Rd::GpuEffect* effect = LoadColourEffect();
    ASSERT_NE(nullptr, effect);
    ClearTo(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
    effect->GetTechnique("VertexColour")->Apply();
    Rd::VertexStream* stream = m_pDevice->CreateVertexStream({buffer}, NewColourLayout());
    m_pDevice->SetVertexStream(stream);
    m_pDevice->DrawPrimitive(Rd::PT_TRIANGLES, 0, 3);
    m_pHeadless->GetContext()->Present();
    EXPECT_TRUE(GLTest::Near(Pixel(4, 4), 0, 255, 0, 255)) << GLTest::Rgba(Pixel(4, 4));

    stream->Release();
    effect->Release();
}

TEST_F(DeviceTest, WithADrawnFrameIntervalOnlyThoseFramesReachThePixelsButEveryDrawIsCounted)
{
    Rd::VertexBuffer* buffer = NewVertexBuffer(3 * sizeof(GLTest::ColourVertex));
    GLTest::ColourVertex vertices[3];
    GLTest::FillTriangle(vertices, 0xFF00FF00u);
    buffer->Update(0, 0, vertices);
    Rd::GpuEffect* effect = LoadColourEffect();
    ASSERT_NE(nullptr, effect);
    Rd::VertexStream* stream = m_pDevice->CreateVertexStream({buffer}, NewColourLayout());
    Rd::RenderContext* context = m_pHeadless->GetContext();

    auto frame = [&](int nFrame, bool bDrawn) {
        ClearTo(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
        effect->GetTechnique("VertexColour")->Apply();
        m_pDevice->SetVertexStream(stream);
        EXPECT_EQ(0u, m_pDevice->DrawPrimitive(Rd::PT_TRIANGLES, 0, 3)) << "frame " << nFrame;
        EXPECT_EQ(1u, m_pDevice->GetDrawCallCount()) << "frame " << nFrame;
        context->Present();
        const unsigned pixel = Pixel(4, 4);
        EXPECT_TRUE(bDrawn ? GLTest::Near(pixel, 0, 255, 0, 255) : GLTest::Near(pixel, 0, 0, 0, 255))
            << "frame " << nFrame << ": " << GLTest::Rgba(pixel);
    };
    context->SetDrawnFrameInterval(3);
    EXPECT_EQ(3u, context->GetDrawnFrameInterval());
    for (int nFrame = 0; nFrame < 7; ++nFrame)
        frame(nFrame, nFrame % 3 == 0);
    // Back to every frame, from the very next one (the count was mid-interval).
    context->SetDrawnFrameInterval(1);
    frame(7, true);
    frame(8, true);
    // No interval is taken as every frame.
    context->SetDrawnFrameInterval(0);
    EXPECT_EQ(1u, context->GetDrawnFrameInterval());
    frame(9, true);

    stream->Release();
    effect->Release();
}

class MultisampledDeviceTest : public DeviceTest
{
protected:
    GLRd::HEADLESS_DEVICE_DESC Desc() const override
    {
        GLRd::HEADLESS_DEVICE_DESC desc;
        desc.m_nMSAASamples = 64;
        return desc;
    }
};

TEST_F(MultisampledDeviceTest, UsesAtMostTheSamplesTheDriverHasAndResolvesOnPresent)
{
    const int samples = m_pHeadless->GetView()->getMultiSamples();
    EXPECT_GT(samples, 0);
    EXPECT_LT(samples, 64);
    ClearTo(Math::ColourValue(0.25f, 0.5f, 0.75f, 1.0f));
    m_pHeadless->GetContext()->Present();
    EXPECT_TRUE(GLTest::Near(Pixel(5, 5), 64, 128, 191, 255)) << GLTest::Rgba(Pixel(5, 5));
}

TEST(GLRenderDevice, MultisampleLogNamesTheMaximumAndTheCountUsed)
{
    TestSupport::LogCapture log;
    GLRd::HEADLESS_DEVICE_DESC desc;
    desc.m_nMSAASamples = 2;
    GLRd::HeadlessDevice headless(desc);
    ASSERT_TRUE(headless.IsReady());
    EXPECT_EQ(2, headless.GetView()->getMultiSamples());
    EXPECT_TRUE(log.contains("EAGLView: GL_MAX_SAMPLES_APPLE ["));
    EXPECT_TRUE(log.contains("] Used [2]"));
}

// Opens a 64 x 48 window drawn with that many samples, clears it green and
// presents it. Without samples the green is read back before the present;
// with them the frame is drawn off the window and resolved into it by the
// present, which GL refuses unless the two buffers have the same channels.
void OpenClearAndPresentAWindow(u32 samples)
{
    Rd::RenderDevice* device = Rd::RenderDevice::getInstance();
    device->Initialize(Vfs::FileSystem::getInstance(), samples);
    Rd::GRAPHICS_VIEW_DESC desc;
    desc.m_nWidth = 64;
    desc.m_nHeight = 48;
    desc.m_bHeadless = false;
    Rd::GraphicsProtocal* view = Rd::GraphicsView::viewWithFrame(desc);
    ASSERT_NE(nullptr, view);
    Rd::RenderContext* context = device->CreateRenderContext(view, Rd::RenderContextParams());
    ASSERT_NE(nullptr, context);
    EXPECT_TRUE(view->isContextInitialized());
    EXPECT_EQ(64, context->GetSurfaceSize().width);
    EXPECT_EQ(samples != 0, view->getMultiSamples() > 0);

    std::thread loader([device] {
        device->GetThreadBlock()->Begin();
        device->GetThreadBlock()->Flush();
        device->GetThreadBlock()->End();
    });
    loader.join();

    while (glGetError() != GL_NO_ERROR) {
    }
    context->ApplyViewport();
    device->SetClearColor(Math::ColourValue(0.0f, 1.0f, 0.0f, 1.0f));
    device->Clear(Rd::CLEAR_COLOUR);
    if (samples == 0) {
        unsigned char pixel[4] = {};
        glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(255, pixel[1]);
    }
    context->Present();
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    context->Release();
    view->Release();
    device->Shutdown();
}

TEST(GLRenderDevice, WindowedSurfaceOpensWhenADisplayIsThere)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display";
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "dummy")
        GTEST_SKIP() << "SDL runs without video";
    for (const u32 samples : {0u, 4u}) {
        SCOPED_TRACE(testing::Message() << samples << " samples");
        OpenClearAndPresentAWindow(samples);
    }
}

TEST_F(DeviceTest, DepthStencilViewsNeedAScaleAndASize)
{
    struct Case
    {
        u32 width, height;
        float scale;
        u32 result;
        u32 state;
    };
    const Case cases[] = {
        {16, 8, 1.0f, 0, Base::RESOURCE_LOADED},
        {16, 8, 0.5f, 0, Base::RESOURCE_LOADED},
        {16, 8, 0.0f, 31, Base::RESOURCE_LOAD_FAILED},
        {0, 8, 1.0f, 31, Base::RESOURCE_LOAD_FAILED},
        {16, 0, 1.0f, 31, Base::RESOURCE_LOAD_FAILED},
    };
    for (const Case& c : cases) {
        Rd::DepthStencilView* view = static_cast<Rd::DepthStencilView*>(
            m_pDevice->GetResourceManager()->CreateResource(Rd::RESOURCE_DEPTH_STENCIL_VIEW));
        ASSERT_NE(nullptr, view);
        Rd::DS_DESC desc;
        desc.m_nWidth = c.width;
        desc.m_nHeight = c.height;
        desc.m_fScale = c.scale;
        EXPECT_EQ(c.result, view->Create(desc)) << c.width << "x" << c.height << " @" << c.scale;
        EXPECT_EQ(c.state, view->GetLoadState()) << c.width << "x" << c.height << " @" << c.scale;
        EXPECT_EQ("GLDepthStencilView", view->GetResourceDesc()->GetTypeName());
        view->Release();
    }
}

struct ResizeListener : Base::EventListener
{
    void OnEvent(Base::EventArgs*) override { ++m_nEvents; }
    int m_nEvents = 0;
};

TEST_F(DeviceTest, RenderContextKeepsTheViewAndItsListeners)
{
    Rd::RenderContext* context = m_pHeadless->GetContext();
    EXPECT_EQ(m_pHeadless->GetView(), context->GetView());
    EXPECT_EQ(8, context->GetSurfaceSize().width);
    EXPECT_EQ(8, context->GetSurfaceSize().height);
    EXPECT_EQ(nullptr, context->GetDepthStencilView());
    EXPECT_EQ(0u, context->Resize(Rd::RenderContextParams()));
    EXPECT_EQ(0u, context->ApplyViewport());

    ResizeListener listener;
    context->RegisterListener(&listener);
    context->RegisterListener(&listener);
    EXPECT_EQ(1u, context->GetListenerCount());
    Rd::ResizeEventArgs resize(1136, 640);
    EXPECT_EQ(Base::EVENT_RESIZE, resize.m_nKind);
    context->ProcessEvent(&resize);
    EXPECT_EQ(1, listener.m_nEvents);
}

} // namespace
