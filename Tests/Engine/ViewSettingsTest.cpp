#include <gtest/gtest.h>

#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "RenderDevice/rd_DepthStencilView.h"
#include "RenderDevice/rd_RenderBufferObject.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_RenderTargetView.h"
#include "SizedContext.h"
#include "TestSupport/EngineRoot.h"

namespace {

// A render context that records what the view settings ask of it.
class RecordingContext : public SceneFixtures::SizedContext
{
public:
    RecordingContext() : SizedContext(Utils::Dim<int>(1136, 640)) {}

    u32 Resize(const Rd::RenderContextParams& params) override
    {
        m_Resizes.push_back(params.WindowSize);
        return 0;
    }
    u32 ApplyViewport() override
    {
        ++m_nViewports;
        return 0;
    }
    void Present() override { ++m_nPresents; }
    Utils::Dim<int> GetSurfaceSize() override { return Utils::Dim<int>(320, 480); }

    std::vector<Utils::Dim<int>> m_Resizes;
    int m_nViewports = 0;
    int m_nPresents = 0;
};

class ViewSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pHeadless.reset(new TestSupport::EngineRoot());
        ASSERT_TRUE(m_pHeadless->IsReady());
        m_pDevice = Core::GetRenderDevice();
    }
    void TearDown() override { m_pHeadless.reset(); }

    // A render buffer object of one view, width x height pixels.
    Rd::RenderBufferObject* NewTarget(u32 width, u32 height)
    {
        Rd::RenderTargetView* view = Core::NewRenderTargetView();
        Rd::RT_DESC desc;
        desc.m_nWidth = width;
        desc.m_nHeight = height;
        view->Initialize(desc);
        return m_pDevice->CreateRenderBufferObject(view, nullptr);
    }

    std::unique_ptr<TestSupport::EngineRoot> m_pHeadless;
    Rd::RenderDevice* m_pDevice = nullptr;
};

TEST(FViewSettings, TheBaseSkipsEveryFrame)
{
    Core::FViewSettings settings;
    EXPECT_EQ(31u, settings.Begin());
    EXPECT_EQ(nullptr, settings.GetDepthStencilView());
    EXPECT_EQ(0, settings.GetSize().width);
    const Math::ColourValue& clear = settings.GetClearColour();
    EXPECT_EQ(0.0f, clear.r + clear.g + clear.b);
    EXPECT_EQ(1.0f, clear.a);
}

TEST_F(ViewSettingsTest, OnScreenSettingsFollowTheContextAndItsResizes)
{
    RecordingContext* context = new RecordingContext();
    Core::RCViewSettings settings(context);
    EXPECT_EQ(Utils::Dim<int>(1136, 640), settings.GetSize());
    EXPECT_FLOAT_EQ(1136.0f / 640.0f, settings.GetAspect());
    EXPECT_EQ(640.0f, settings.GetHeight());

    EXPECT_EQ(0u, settings.Begin());
    EXPECT_EQ(1, context->m_nViewports);
    settings.End();
    EXPECT_EQ(1, context->m_nPresents);

    // 0 x 0 asks for the surface in points; a zero width with a height stays.
    settings.Resize(Utils::Dim<int>(0, 0));
    settings.Resize(Utils::Dim<int>(0, 480));
    settings.Resize(Utils::Dim<int>(800, 600));
    EXPECT_EQ((std::vector<Utils::Dim<int>>{{320, 480}, {0, 480}, {800, 600}}), context->m_Resizes);

    context->m_Parameters.WindowSize = Utils::Dim<int>(480, 320);
    settings.UpdateSize();
    EXPECT_FLOAT_EQ(1.5f, settings.GetAspect());
    EXPECT_EQ(1, context->GetRefCount());
}

TEST_F(ViewSettingsTest, OnScreenSettingsOverTheGLContext)
{
    Rd::RenderContext* context = m_pHeadless->GetContext();
    context->AddRef();
    Core::RCViewSettings settings(context);
    EXPECT_EQ(Utils::Dim<int>(8, 8), settings.GetSize());
    EXPECT_EQ(0u, settings.Begin());
    settings.End();
    EXPECT_EQ(nullptr, settings.GetDepthStencilView());
}

TEST_F(ViewSettingsTest, OffScreenBeginAnswersThePushAndEndPopsOnlyWhatItPushed)
{
    // Another owner's target stays on the stack below.
    Rd::RenderBufferObject* other = NewTarget(2, 2);
    ASSERT_EQ(0u, m_pDevice->PushRenderBufferObject(other));

    // Without views the push is refused: the frame is skipped and End pops nothing.
    Rd::DepthStencilView* depth = Core::NewDepthStencilView();
    Rd::DS_DESC desc;
    desc.m_nWidth = desc.m_nHeight = 4;
    depth->Create(desc);
    Core::RTViewSettings refused(m_pDevice->CreateRenderBufferObject(nullptr, depth));
    EXPECT_EQ(31u, refused.Begin());
    refused.End();
    EXPECT_EQ(1u, m_pDevice->GetRenderTargetDepth());

    Core::RTViewSettings settings(NewTarget(6, 3));
    EXPECT_EQ(Utils::Dim<int>(6, 3), settings.GetSize());
    EXPECT_FLOAT_EQ(2.0f, settings.GetAspect());
    EXPECT_EQ(0u, settings.Begin());
    EXPECT_EQ(2u, m_pDevice->GetRenderTargetDepth());
    settings.End();
    settings.End();
    EXPECT_EQ(1u, m_pDevice->GetRenderTargetDepth());

    ASSERT_EQ(0u, m_pDevice->PopRenderBufferObject());
    EXPECT_EQ(0u, m_pDevice->GetRenderTargetDepth()) << "nothing is left pushed after the frame";
    other->Release();
}

TEST_F(ViewSettingsTest, OffScreenResizeOnlyRereadsTheObject)
{
    Rd::RenderBufferObject* object = NewTarget(6, 3);
    object->AddRef();
    Core::RTViewSettings settings(object);
    settings.Resize(Utils::Dim<int>(100, 100));
    EXPECT_EQ(Utils::Dim<int>(6, 3), settings.GetSize());
    object->resize(Utils::Dim<int>(4, 4));
    settings.Resize(Utils::Dim<int>(100, 100));
    EXPECT_EQ(Utils::Dim<int>(4, 4), settings.GetSize());
    EXPECT_EQ(nullptr, settings.GetDepthStencilView());
    object->Release();
}

} // namespace
