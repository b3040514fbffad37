#include <gtest/gtest.h>

#include "Engine/Render/core_RenderPipeline.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Render/core_RenderToTexture2D.h"
#include "Engine/RenderResources/core_ResourceCache.h"
#include "Engine/Visual2D/core_ProgressTimer.h"
#include "Engine/Visual2D/core_Rtt2DVisualizer.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "PostFxFixture.h"
#include "SpriteFixture.h"

namespace {

using namespace Render2DTest;

class ProgressTimerTest : public SpriteFixture
{
protected:
    Core::ProgressTimer* MakeTimer(u32 type, float progress)
    {
        return Keep(Core::ProgressTimer::create(Utils::String("img/32x32.tex"), type, progress));
    }

    // The point over the picture each vertex samples: u, and 1 - v (y up).
    static std::vector<Math::Vector2> AlphaPoints(const Core::ProgressTimer* timer)
    {
        std::vector<Math::Vector2> points;
        for (u32 i = 0; i < timer->getVertexCount(); ++i)
            points.emplace_back(timer->getVertices()[i].u, 1.0f - timer->getVertices()[i].v);
        return points;
    }

    static void ExpectPoints(const Core::ProgressTimer* timer, const std::vector<Math::Vector2>& expected,
                             const std::string& what)
    {
        const std::vector<Math::Vector2> points = AlphaPoints(timer);
        ASSERT_EQ(expected.size(), points.size()) << what;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(expected[i].x, points[i].x, 1e-5f) << what << " vertex " << i;
            EXPECT_NEAR(expected[i].y, points[i].y, 1e-5f) << what << " vertex " << i;
        }
    }
};

TEST_F(ProgressTimerTest, RadialClockwiseSweepsFromTheTopMiddle)
{
    Core::ProgressTimer* timer = MakeTimer(Core::ProgressTimer::RADIAL_CW, 25.0f);
    ASSERT_NE(nullptr, timer);
    EXPECT_EQ(5u, timer->getPrimitiveType()) << "a fan";
    EXPECT_FALSE(timer->isBatchable());
    // Centre, top middle, top-right corner, the middle of the right edge.
    ExpectPoints(timer, {{0.5f, 0.5f}, {0.5f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}}, "25%");
    const Core::Simple2D::Vertex* v = timer->getVertices();
    EXPECT_FLOAT_EQ(0.0f, v[0].x) << "the pivot is the origin";
    EXPECT_FLOAT_EQ(16.0f, v[2].x);
    EXPECT_FLOAT_EQ(16.0f, v[2].y);
    EXPECT_FLOAT_EQ(0.0f, v[3].y);

    timer->setProgress(0.0f);
    ExpectPoints(timer, {{0.5f, 0.5f}, {0.5f, 1.0f}, {0.5f, 1.0f}}, "0%");
    timer->setProgress(100.0f);
    ExpectPoints(timer, {{0.5f, 0.5f}, {0.5f, 1.0f}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1.0f}}, "100%");
    timer->setProgress(250.0f);
    EXPECT_EQ(100.0f, timer->getProgress()) << "clamped";
    timer->setProgress(-3.0f);
    EXPECT_EQ(0.0f, timer->getProgress());

    // Counter-clockwise, a quarter: the middle of the left edge.
    Core::ProgressTimer* ccw = MakeTimer(Core::ProgressTimer::RADIAL_CCW, 25.0f);
    ExpectPoints(ccw, {{0.5f, 0.5f}, {0.5f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}}, "CCW 25%");
    // Within one edge only the last vertex moves.
    ccw->setProgress(30.0f);
    EXPECT_EQ(4u, ccw->getVertexCount());
    EXPECT_NEAR(0.0f, AlphaPoints(ccw)[3].x, 1e-5f);
    EXPECT_LT(AlphaPoints(ccw)[3].y, 0.5f);
}

TEST_F(ProgressTimerTest, BarsGrowFromTheirEdgeAsTheTableSays)
{
    struct Case
    {
        u32 type;
        float progress;
        float rect[4]; // covered part: x0, y0, x1, y1 as fractions, y up
    };
    const Case cases[] = {
        {Core::ProgressTimer::HORIZONTAL_LR, 50.0f, {0.0f, 0.0f, 0.5f, 1.0f}},
        {Core::ProgressTimer::HORIZONTAL_LR, 0.0f, {0.0f, 0.0f, 0.0f, 1.0f}},
        {Core::ProgressTimer::HORIZONTAL_LR, 100.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
        {Core::ProgressTimer::HORIZONTAL_RL, 50.0f, {0.5f, 0.0f, 1.0f, 1.0f}},
        {Core::ProgressTimer::HORIZONTAL_RL, 25.0f, {0.75f, 0.0f, 1.0f, 1.0f}},
        {Core::ProgressTimer::VERTICAL_BT, 50.0f, {0.0f, 0.0f, 1.0f, 0.5f}},
        {Core::ProgressTimer::VERTICAL_TB, 50.0f, {0.0f, 0.5f, 1.0f, 1.0f}},
        {Core::ProgressTimer::VERTICAL_TB, 0.0f, {0.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        Core::ProgressTimer* timer = MakeTimer(c.type, c.progress);
        const std::string what = "type " + std::to_string(c.type) + " at " + std::to_string(c.progress);
        EXPECT_EQ(4u, timer->getPrimitiveType()) << what << ": a strip";
        const float x0 = c.rect[0], y0 = c.rect[1], x1 = c.rect[2], y1 = c.rect[3];
        ExpectPoints(timer, {{x0, y1}, {x0, y0}, {x1, y1}, {x1, y0}}, what);
    }
    // Horizontal LR: the pivot sits on the left edge, so the bar starts at x = 0.
    Core::ProgressTimer* timer = MakeTimer(Core::ProgressTimer::HORIZONTAL_LR, 50.0f);
    EXPECT_FLOAT_EQ(0.0f, timer->getVertices()[0].x);
    EXPECT_FLOAT_EQ(16.0f, timer->getVertices()[2].x);
    EXPECT_FLOAT_EQ(16.0f, timer->getVertices()[0].y);
    EXPECT_FLOAT_EQ(-16.0f, timer->getVertices()[1].y);

    // A new type rebuilds for the stored progress; an unknown one leaves no geometry.
    timer->setType(Core::ProgressTimer::VERTICAL_BT);
    ExpectPoints(timer, {{0, 0.5f}, {0, 0}, {1, 0.5f}, {1, 0}}, "switched to vertical");
    timer->setType(17);
    EXPECT_EQ(0u, timer->getVertexCount());
    EXPECT_EQ(nullptr, Core::ProgressTimer::create(Utils::String(), 0, 0.0f));
}

TEST_F(ProgressTimerTest, ARadialTimerDrawsOnlyItsSweptPart)
{
    Core::ProgressTimer* timer = Core::ProgressTimer::create(Utils::String("img/32x32.tex"), 1, 25.0f);
    ASSERT_NE(nullptr, timer);
    Attach("timer", timer, Math::Vector3(32.0f, 32.0f, 0.0f));
    BeginFrame();
    m_pPipeline->DrawChildren(m_pRoot, 0);
    EndFrame();
    EXPECT_TRUE(Near(Pixel(40, 40), 0, 0, 255)) << "top-right quarter: " << Rgb(Pixel(40, 40));
    EXPECT_TRUE(Near(Pixel(40, 24), 0, 0, 0)) << Rgb(Pixel(40, 24));
    EXPECT_TRUE(Near(Pixel(24, 40), 0, 0, 0)) << Rgb(Pixel(24, 40));

    timer->setProgress(75.0f);
    BeginFrame();
    m_pPipeline->DrawChildren(m_pRoot, 0);
    EndFrame();
    EXPECT_TRUE(Near(Pixel(24, 24), 255, 0, 0)) << "bottom-left quarter: " << Rgb(Pixel(24, 24));
    EXPECT_TRUE(Near(Pixel(24, 40), 0, 0, 0)) << "top-left not yet: " << Rgb(Pixel(24, 40));
}

// The 2D fixture plus the 3D pipeline the render-to-texture targets draw with.
class Rtt2DVisualizerTest : public SpriteFixture
{
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_pPipeline3D = Core::RenderPipeline::getInstance();
        m_pPipeline3D->Shutdown();
        m_pPipeline3D->SetShadowMode(0);
        m_pPipeline3D->SetCamera(nullptr);
        m_pPipeline3D->Initialize();
    }

    void TearDown() override
    {
        if (m_pPipeline3D)
            m_pPipeline3D->Shutdown();
        Core::ResourceCache::getInstance()->Clear();
        Core::__PTR_GLOBAL->pCurrentRenderSystem = nullptr;
        SpriteFixture::TearDown();
    }

    // The targets' frame, then the screen in blue with the 2D tree over it.
    void DrawFrame()
    {
        Core::RenderToTexture2D::RenderAll();
        BeginFrame();
        m_pDevice->SetClearColor(Math::ColourValue(0.0f, 0.0f, 1.0f, 1.0f));
        m_pDevice->Clear(Rd::CLEAR_COLOUR);
        m_pPipeline->DrawChildren(m_pRoot, 0);
        EndFrame();
    }

    Core::RenderPipeline* m_pPipeline3D = nullptr;
};

TEST_F(Rtt2DVisualizerTest, ShowsTheTargetsTextureThroughEveryResize)
{
    Core::Rtt2DVisualizer* visualizer = Core::Rtt2DVisualizer::create(Utils::Dim<int>(32, 32));
    ASSERT_NE(nullptr, visualizer->getRenderTarget());
    ASSERT_NE(nullptr, visualizer->getInnerSprite());
    EXPECT_EQ(Utils::Dim<int>(32, 32), visualizer->getSize());
    EXPECT_EQ(Math::Vector2(0.0f, 0.0f), visualizer->getAnchorPoint());
    EXPECT_EQ(m_pDevice->GetDeviceInfo().m_bRenderTargetFlipped, visualizer->getInnerSprite()->getFlipY());
    visualizer->getRenderTarget()->GetRenderSystem()->AddRenderPass(new PostFxTest::HalfWhitePass());
    Attach("visualizer", visualizer, Math::Vector3(16.0f, 16.0f, 0.0f));

    Core::ResourceCache* cache = Core::ResourceCache::getInstance();
    for (const int side : {32, 16, 32}) {
        visualizer->setSize(Utils::Dim<int>(side, side));
        EXPECT_EQ(Utils::Dim<int>(side, side), visualizer->getSize());
        EXPECT_EQ(Math::Vector3(float(side), float(side), 0.0f), visualizer->getBoundingBox().getMaximum());
        EXPECT_EQ(1u, cache->GetDepthStencilPoolSize()) << side;
        DrawFrame();
        // The target's left half is white, its right half black, over a blue screen.
        const int middle = 16 + side / 2;
        EXPECT_TRUE(Near(Pixel(16 + side / 4, middle), 255, 255, 255)) << side << ": " << Rgb(Pixel(16 + side / 4, middle));
        EXPECT_TRUE(Near(Pixel(16 + side * 3 / 4, middle), 0, 0, 0)) << side << ": " << Rgb(Pixel(16 + side * 3 / 4, middle));
        EXPECT_TRUE(Near(Pixel(8, middle), 0, 0, 255)) << side << ": outside " << Rgb(Pixel(8, middle));
        EXPECT_TRUE(Near(Pixel(16 + side + 4, middle), 0, 0, 255)) << side << ": outside";
    }

    // Centred on its node.
    visualizer->setAnchorPoint(Math::Vector2(0.5f, 0.5f));
    EXPECT_EQ(Math::Vector3(-16.0f, -16.0f, 0.0f), visualizer->getBoundingBox().getMinimum());
    DrawFrame();
    EXPECT_TRUE(Near(Pixel(4, 16), 255, 255, 255)) << Rgb(Pixel(4, 16));
    EXPECT_TRUE(Near(Pixel(28, 16), 0, 0, 0)) << Rgb(Pixel(28, 16));
    EXPECT_TRUE(Near(Pixel(40, 16), 0, 0, 255)) << Rgb(Pixel(40, 16));

    m_pRoot->removeAllChildren();
    EXPECT_TRUE(Core::RenderToTexture2D::GetAll().empty());
    EXPECT_EQ(0u, cache->GetDepthStencilPoolSize());
}

} // namespace
