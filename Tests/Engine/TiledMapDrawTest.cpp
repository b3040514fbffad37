// A tiled map drawn through the 2D pipeline after its nodes moved: each
// layer's world matrices are brought up to date between its scroll and its
// draw, and what is drawn follows the moves of parents and of the camera.
#include <gtest/gtest.h>

#include "Engine/Level/core_OrthoTiledLayer.h"
#include "Engine/Level/core_TiledMap.h"
#include "Render2DFixture.h"

namespace {

using namespace Render2DTest;

class TiledMapDrawTest : public Render2DFixture
{
protected:
    void SetUp() override
    {
        Render2DFixture::SetUp();
        m_pMap = Core::TiledMap::Create();
    }

    void TearDown() override
    {
        Utils::SafeRelease(m_pMap);
        Render2DFixture::TearDown();
    }

    void DrawMap()
    {
        BeginFrame();
        m_pMap->Render();
        EndFrame();
    }

    Core::TiledMap* m_pMap = nullptr;
};

TEST_F(TiledMapDrawTest, AMovedParentsChildIsDrawnWhereItsUpToDateMatrixPutsIt)
{
    Core::OrthoTiledLayer* const layer = Core::OrthoTiledLayer::Create("front");
    layer->setParallaxRatio(Math::Vector2(1.0f, 1.0f));
    ASSERT_TRUE(m_pMap->AddLayer(layer, Core::TiledMap::APPEND));
    Core::Node* const group = Core::Node::create(nullptr, "group", Math::Vector3(4, 4, 0));
    layer->AttachNode(group);
    Core::Node* const leaf = group->createChild("leaf", Math::Vector3(4, 4, 0));
    // In its node's space: the pipeline draws it through the node's matrix.
    leaf->attachObject(new TestQuad(0, 0, 8, 8, m_pWhite, false));
    DrawMap();
    EXPECT_TRUE(Near(Pixel(12, 12), 255, 255, 255)) << Rgb(Pixel(12, 12));

    // The parent moves and the camera scrolls the layer 8 to the right; the leaf's own values stay.
    group->setPosition(Math::Vector3(20, 20, 0));
    Math::Vector3 camera = m_pMap->getCamera()->getPosition();
    camera.x += 8.0f;
    m_pMap->getCamera()->setPosition(camera);
    DrawMap();
    EXPECT_TRUE(Near(Pixel(36, 28), 255, 255, 255)) << Rgb(Pixel(36, 28));
    EXPECT_TRUE(Near(Pixel(12, 12), 0, 0, 0)) << Rgb(Pixel(12, 12));
    EXPECT_EQ(Math::Vector3(32, 24, 0), leaf->getWorldMatrix().getTrans());
    // Nothing draws from these two: only the layer's walk builds their matrices.
    EXPECT_FALSE(group->isMatrixDirty());
    EXPECT_FALSE(layer->getRootNode()->isMatrixDirty());
}

} // namespace
