#include <GLES2/gl2.h>

#include "GLTestFixture.h"
#include "RenderDevice/rd_DepthStencilView.h"
#include "RenderDevice/rd_RenderBufferObject.h"
#include "RenderDevice/rd_RenderTargetView.h"
#include "RenderDevice/rd_Texture.h"
#include "TestSupport/AssertRecorder.h"
#include "TestSupport/LogCapture.h"

namespace {

using GLTest::DeviceTest;

class RenderTargetTest : public DeviceTest
{
protected:
    Rd::RenderTargetView* NewView(const Rd::RT_DESC& desc, u32* result = nullptr)
    {
        Rd::RenderTargetView* view = static_cast<Rd::RenderTargetView*>(
            m_pDevice->GetResourceManager()->CreateResource(Rd::RESOURCE_RENDER_TARGET_VIEW));
        const u32 answer = view->Initialize(desc);
        if (result)
            *result = answer;
        return view;
    }

    Rd::RenderTargetView* NewView(u32 width, u32 height, bool multisampled = false)
    {
        Rd::RT_DESC desc;
        desc.m_nWidth = width;
        desc.m_nHeight = height;
        desc.m_bMultisampled = multisampled;
        return NewView(desc);
    }

    Rd::DepthStencilView* NewDepthStencil(u32 width, u32 height, bool multisampled = false)
    {
        Rd::DepthStencilView* view = static_cast<Rd::DepthStencilView*>(
            m_pDevice->GetResourceManager()->CreateResource(Rd::RESOURCE_DEPTH_STENCIL_VIEW));
        Rd::DS_DESC desc;
        desc.m_nWidth = width;
        desc.m_nHeight = height;
        desc.m_bMultisampled = multisampled;
        view->Create(desc);
        return view;
    }

    static std::vector<GLint> Viewport()
    {
        std::vector<GLint> viewport(4);
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        return viewport;
    }

    // Fills the object with the colour, then shows its first view's texture on the surface.
    void FillAndShow(Rd::RenderBufferObject* object, const Math::ColourValue& colour)
    {
        m_pDevice->BeginFrame();
        ASSERT_EQ(0u, m_pDevice->PushRenderBufferObject(object));
        m_pDevice->SetClearColor(colour);
        m_pDevice->Clear(Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH);
        ASSERT_EQ(0u, m_pDevice->PopRenderBufferObject());
        ClearTo(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
        Rd::GpuEffect* effect = LoadColourEffect();
        ASSERT_NE(nullptr, effect);
        Rd::Texture* texture = object->getRT(0)->GetTexture();
        DrawTexture(effect, texture);
        texture->Release();
        effect->Release();
        m_pHeadless->GetContext()->Present();
    }
};

TEST_F(RenderTargetTest, ViewsNeedAScaleAndTheSizeTheirDimensionAllows)
{
    struct Case
    {
        u32 dimension, width, height, depth;
        float scale;
        u32 result;
        u32 state;
        bool texture;
    };
    const Case cases[] = {
        {Rd::RT_DIMENSION_2D, 1024, 768, 1, 0.5f, 0, Base::RESOURCE_LOADED, true},
        {Rd::RT_DIMENSION_2D, 16, 0, 1, 1.0f, 31, Base::RESOURCE_LOAD_FAILED, false},
        {Rd::RT_DIMENSION_2D, 16, 16, 1, 0.0f, 31, Base::RESOURCE_LOAD_FAILED, false},
        {Rd::RT_DIMENSION_CUBE, 64, 32, 1, 1.0f, 31, Base::RESOURCE_LOAD_FAILED, false},
        {Rd::RT_DIMENSION_CUBE, 64, 64, 1, 1.0f, 0, Base::RESOURCE_LOADED, false},
        {Rd::RT_DIMENSION_VOLUME, 8, 8, 0, 1.0f, 31, Base::RESOURCE_LOAD_FAILED, false},
        {Rd::RT_DIMENSION_VOLUME, 8, 8, 4, 1.0f, 0, Base::RESOURCE_LOADED, false},
        {7, 8, 8, 1, 1.0f, 31, Base::RESOURCE_NOT_LOADED, false},
    };
    for (const Case& c : cases) {
        Rd::RT_DESC desc;
        desc.m_nDimension = c.dimension;
        desc.m_nWidth = c.width;
        desc.m_nHeight = c.height;
        desc.m_nDepth = c.depth;
        desc.m_fScale = c.scale;
        u32 result = 0;
        Rd::RenderTargetView* view = NewView(desc, &result);
        const std::string label = std::to_string(c.dimension) + ": " + std::to_string(c.width) + "x" +
                                  std::to_string(c.height) + "x" + std::to_string(c.depth);
        EXPECT_EQ(c.result, result) << label;
        EXPECT_EQ(c.state, view->GetLoadState()) << label;
        Rd::Texture* texture = view->GetTexture();
        EXPECT_EQ(c.texture, texture != nullptr) << label;
        if (texture) {
            EXPECT_EQ(512u, texture->GetWidth());
            EXPECT_EQ(384u, texture->GetHeight());
            EXPECT_EQ(1, texture->GetFlag());
            EXPECT_EQ(u32(Rd::SFMT_RGBA8U), texture->GetSurfaceFormat());
            texture->Release();
        }
        EXPECT_EQ("GLRenderTargetView", view->GetResourceDesc()->GetTypeName());
        view->Release();
    }

    TestSupport::AssertRecorder asserts;
    Rd::RT_DESC unknown;
    unknown.m_nWidth = unknown.m_nHeight = 4;
    unknown.m_RTFormat = Rd::SFMT_UNKNOWN;
    u32 result = 0;
    NewView(unknown, &result)->Release();
    EXPECT_EQ(31u, result);
    EXPECT_TRUE(asserts.saw("Desc.m_RTFormat != Rd::SFMT_UNKNOWN"));
}

TEST_F(RenderTargetTest, DrawsIntoTheViewTextureAndRestoresTheScreen)
{
    Rd::RenderBufferObject* object = m_pDevice->CreateRenderBufferObject(NewView(4, 4), NewDepthStencil(4, 4));
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(4u, object->getWidth());
    EXPECT_EQ(1u, object->getRTCount());

    m_pHeadless->GetContext()->ApplyViewport();
    const std::vector<GLint> screen = Viewport();
    ASSERT_EQ(0u, m_pDevice->PushRenderBufferObject(object));
    EXPECT_EQ(1u, m_pDevice->GetRenderTargetDepth());
    EXPECT_EQ((std::vector<GLint>{0, 0, 4, 4}), Viewport());
    ASSERT_EQ(0u, m_pDevice->PopRenderBufferObject());
    EXPECT_EQ(0u, m_pDevice->GetRenderTargetDepth());
    EXPECT_EQ(screen, Viewport());

    FillAndShow(object, Math::ColourValue(0.0f, 1.0f, 0.0f, 1.0f));
    for (const auto& at : {std::make_pair(0, 0), std::make_pair(7, 7)})
        EXPECT_TRUE(GLTest::Near(Pixel(at.first, at.second), 0, 255, 0, 255))
            << GLTest::Rgba(Pixel(at.first, at.second));
    object->Release();
}

TEST_F(RenderTargetTest, ObjectsWithoutAnyViewAreRefused)
{
    TestSupport::LogCapture log;
    EXPECT_EQ(nullptr, m_pDevice->CreateRenderBufferObject(nullptr, nullptr));
    EXPECT_EQ(nullptr, m_pDevice->CreateRenderBufferObject(std::vector<Rd::RenderTargetView*>(), nullptr));
    EXPECT_TRUE(log.contains("no render-target view and no depth-stencil view"));

    // A null entry is refused too, and the views handed over are released.
    Rd::RenderTargetView* kept = NewView(4, 4);
    kept->AddRef();
    Rd::DepthStencilView* depth = NewDepthStencil(4, 4);
    depth->AddRef();
    EXPECT_EQ(nullptr, m_pDevice->CreateRenderBufferObject({kept, nullptr}, depth));
    EXPECT_TRUE(log.contains("a render-target view is null"));
    EXPECT_EQ(1, kept->GetRefCount());
    EXPECT_EQ(1, depth->GetRefCount());

    // Only a depth-stencil view: made, sized by it, but it cannot be pushed.
    Rd::RenderBufferObject* depthOnly = m_pDevice->CreateRenderBufferObject(nullptr, depth);
    ASSERT_NE(nullptr, depthOnly);
    EXPECT_EQ(4u, depthOnly->getWidth());
    EXPECT_EQ(31u, m_pDevice->PushRenderBufferObject(depthOnly));
    EXPECT_EQ(0u, m_pDevice->GetRenderTargetDepth());
    depthOnly->Release();
    kept->Release();

    TestSupport::AssertRecorder asserts;
    Rd::RenderBufferObject* object = m_pDevice->CreateRenderBufferObject(NewView(2, 2), nullptr);
    EXPECT_EQ(nullptr, object->getRT(1));
    EXPECT_TRUE(asserts.saw("idx < m_renderTargets.size()"));
    object->Release();
}

TEST_F(RenderTargetTest, ResizeKeepsTheFramebufferAndRemakesTheViews)
{
    Rd::RT_DESC desc;
    desc.m_nWidth = 8;
    desc.m_nHeight = 8;
    desc.m_fScale = 0.5f;
    Rd::RenderBufferObject* object = m_pDevice->CreateRenderBufferObject(NewView(desc), NewDepthStencil(8, 8));
    Rd::Texture* texture = object->getRT(0)->GetTexture();
    EXPECT_EQ(4u, texture->GetWidth());

    GLint before = 0;
    m_pDevice->PushRenderBufferObject(object);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    m_pDevice->PopRenderBufferObject();

    object->resize(Utils::Dim<int>(4, 2));
    EXPECT_EQ(2u, object->getWidth());
    EXPECT_EQ(1u, object->getHeight());
    EXPECT_EQ(2u, texture->GetWidth()) << "the view keeps its texture object and re-initialises it";
    EXPECT_EQ(1u, texture->GetHeight());
    EXPECT_EQ(4u, object->getDepthStencil()->GetDesc().m_nWidth);
    EXPECT_EQ(Base::RESOURCE_LOADED, object->getDepthStencil()->GetLoadState());

    GLint after = 0;
    m_pDevice->PushRenderBufferObject(object);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    EXPECT_EQ(before, after);
    EXPECT_EQ((std::vector<GLint>{0, 0, 2, 1}), Viewport());
    m_pDevice->PopRenderBufferObject();

    object->resize(Utils::Dim<int>(8, 8));
    FillAndShow(object, Math::ColourValue(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_TRUE(GLTest::Near(Pixel(3, 3), 0, 0, 255, 255)) << GLTest::Rgba(Pixel(3, 3));
    texture->Release();
    object->Release();
}

TEST_F(RenderTargetTest, NestedObjectsRestoreEachOtherInOrder)
{
    Rd::RenderBufferObject* outer = m_pDevice->CreateRenderBufferObject(NewView(4, 4), nullptr);
    Rd::RenderBufferObject* inner = m_pDevice->CreateRenderBufferObject(NewView(2, 2), nullptr);
    m_pDevice->BeginFrame();
    ASSERT_EQ(0u, m_pDevice->PushRenderBufferObject(outer));
    ASSERT_EQ(0u, m_pDevice->PushRenderBufferObject(inner));
    EXPECT_EQ(2u, m_pDevice->GetRenderTargetDepth());
    EXPECT_EQ((std::vector<GLint>{0, 0, 2, 2}), Viewport());
    m_pDevice->PopRenderBufferObject();
    EXPECT_EQ((std::vector<GLint>{0, 0, 4, 4}), Viewport());
    m_pDevice->PopRenderBufferObject();
    EXPECT_EQ(0u, m_pDevice->GetRenderTargetDepth());
    EXPECT_EQ(31u, m_pDevice->PopRenderBufferObject());
    inner->Release();
    outer->Release();
}

class MultisampledTargetTest : public RenderTargetTest
{
protected:
    GLRd::HEADLESS_DEVICE_DESC Desc() const override
    {
        GLRd::HEADLESS_DEVICE_DESC desc;
        desc.m_nMSAASamples = 4;
        return desc;
    }
};

TEST_F(MultisampledTargetTest, TheResolveLandsInTheViewTexture)
{
    Rd::RenderBufferObject* object =
        m_pDevice->CreateRenderBufferObject(NewView(4, 4, true), NewDepthStencil(4, 4, true));
    ASSERT_NE(nullptr, object);
    FillAndShow(object, Math::ColourValue(1.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_TRUE(GLTest::Near(Pixel(4, 4), 255, 0, 255, 255)) << GLTest::Rgba(Pixel(4, 4));
    object->Release();
}

} // namespace
