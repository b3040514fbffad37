// Billboard groups and ribbons drawn through the 3D pipeline with the shipped
// shaders on the headless device: quads where their origin puts them, in
// their colour and tile, alpha-tested pixels dropped, and a ribbon's strip.
#include <cstring>

#include "Engine/Render/core_Material.h"
#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Visual3D/core_BillboardGroup.h"
#include "Engine/Visual3D/core_BillboardGroupRenderable.h"
#include "Engine/Visual3D/core_Ribbon.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderFixture.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/TexfWriter.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"

using namespace RenderTest;
using Core::Billboard;
using Core::BillboardGroup;
using Math::ColourValue;
using Math::Vector3;

namespace {

const int SIZE = 32;
const u32 BLACK = 0xFF000000u;
const u32 RED = 0xFF0000FFu;
const u32 GREEN = 0xFF00FF00u;

// A 2 × 2 picture: red, green on the top row; blue, white below.
TestSupport::Bytes Quadrants()
{
    return TestSupport::EncodePng(2, 2, 4, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
}

class Visual3DDrawTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        StartDevice(SIZE, SIZE);
        ASSERT_TRUE(m_pHeadless->IsReady());
        LoadShippedShaders({{"textures/quadrants.png", Quadrants()}});

        // One unit a pixel: the orthographic view starts at its lower left
        // corner, so it spans -16 to 16 both ways, looking down -z from afar.
        m_pCamera = Core::Camera::create(Core::ProjectionVolume::PT_ORTHOGRAPHIC, nullptr, "cam",
                                         Vector3(-16.0f, -16.0f, 100.0f));
        m_pCamera->setOrthoHeight(32.0f);
        m_pCamera->setAspectRatio(1.0f);
        m_pPipeline->SetCamera(m_pCamera);
        m_pRootNode = Core::Node::create(nullptr, "root");
    }

    void TearDown() override
    {
        Utils::SafeRelease(m_pRootNode);
        m_pPipeline->SetCamera(nullptr);
        Utils::SafeRelease(m_pCamera);
        Core::InputLayoutCache::getInstance()->Clear();
        RenderFixture::TearDown();
    }

    // The entity hangs under the root node, which keeps it.
    template <class T> T* Attach(T* entity)
    {
        Core::Node* node = Core::Node::create(m_pRootNode, "holder");
        node->attachObject(entity);
        return entity;
    }

    // Draws the entity alone; the pixel x from the left, y from the bottom.
    void Draw(Core::Entity* entity)
    {
        m_pDevice->BeginFrame();
        m_pDevice->SetClearColor(ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
        m_pDevice->Clear(Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH);
        m_pPipeline->Queue(entity, 0);
        m_pPipeline->Render();
        m_pPipeline->ClearQueues();
        m_pHeadless->GetContext()->Present();
    }

    u32 Pixel(int x, int y) const { return m_pHeadless->ReadPixel(x, y); }

    Core::Camera* m_pCamera = nullptr;
    Core::Node* m_pRootNode = nullptr;
};

TEST_F(Visual3DDrawTest, BillboardsDrawWhereTheirOriginPutsThem)
{
    BillboardGroup* group = Attach(BillboardGroup::create(1));
    group->setMaterial("BillboardTestAlphaBlend");
    EXPECT_EQ(group->getTextureName(), "core/white.tex");
    Billboard* billboard = group->addBillboard(Vector3(0.0f, 0.0f, -5.0f));
    billboard->m_bOwnSize = true;
    billboard->m_fWidth = 8.0f;
    billboard->m_fHeight = 8.0f;
    billboard->setColor(ColourValue(1.0f, 0.0f, 0.0f, 1.0f));

    // Centred: pixels 12 to 19 both ways.
    Draw(group);
    EXPECT_EQ(Rgba(Pixel(16, 16)), Rgba(RED));
    EXPECT_EQ(Rgba(Pixel(12, 19)), Rgba(RED));
    EXPECT_EQ(Rgba(Pixel(20, 16)), Rgba(BLACK));
    EXPECT_EQ(Rgba(Pixel(16, 11)), Rgba(BLACK));

    // Bottom left at the position: pixels 16 to 23.
    group->setBillboardOrigin(BillboardGroup::BBO_BOTTOM_LEFT);
    Draw(group);
    EXPECT_EQ(Rgba(Pixel(17, 17)), Rgba(RED));
    EXPECT_EQ(Rgba(Pixel(23, 23)), Rgba(RED));
    EXPECT_EQ(Rgba(Pixel(15, 15)), Rgba(BLACK));

    // Two billboards, one draw; a cleared group draws nothing.
    group->addBillboard(Vector3(-12.0f, -12.0f, -5.0f))->setColor(ColourValue(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(group->getPoolSize(), 3u);
    Draw(group);
    EXPECT_EQ(Rgba(Pixel(17, 17)), Rgba(RED));
    EXPECT_EQ(Rgba(Pixel(4, 4)), Rgba(GREEN)) << "the default size, 1 × 1, at (-12, -12)";
    group->clearBillboards();
    Draw(group);
    EXPECT_EQ(Rgba(Pixel(17, 17)), Rgba(BLACK));
}

TEST_F(Visual3DDrawTest, EachBillboardShowsItsTileOfTheTexture)
{
    BillboardGroup* group = Attach(BillboardGroup::create(4));
    group->setMaterial("BillboardTestAlphaBlend");
    group->setTexture("textures/quadrants.png");
    group->setTileRowCount(2);
    group->setTileColCount(2);
    group->m_fDefaultWidth = 8.0f;
    group->m_fDefaultHeight = 8.0f;
    const Vector3 places[4] = {Vector3(-8, 8, -5), Vector3(8, 8, -5), Vector3(-8, -8, -5), Vector3(8, -8, -5)};
    const u32 tiles[4] = {1, 0, 3, 2}; // mirrored left to right
    for (int i = 0; i < 4; ++i)
        group->addBillboard(places[i])->setTileIndex(tiles[i]);
    Draw(group);
    // Each read toward its texel's outer corner, where filtering cannot reach a neighbour.
    EXPECT_EQ(Rgba(Pixel(9, 26)), Rgba(GREEN));
    EXPECT_EQ(Rgba(Pixel(21, 26)), Rgba(RED));
    EXPECT_EQ(Rgba(Pixel(10, 5)), Rgba(0xFFFFFFFFu));
    EXPECT_EQ(Rgba(Pixel(21, 5)), Rgba(0xFFFF0000u));
}

TEST_F(Visual3DDrawTest, AlphaTestedBillboardsDropFaintPixelsAndKeepTheirTexture)
{
    BillboardGroup* group = Attach(BillboardGroup::create(2));
    group->setTexture("textures/quadrants.png");
    group->setMaterial("BillboardTestAlphaTest");
    EXPECT_EQ(group->getTextureName(), "textures/quadrants.png") << "rebinding the variant keeps the texture";
    EXPECT_EQ(group->getRenderable()->getQueueIndex(), u32(Core::Renderable::QUEUE_OPAQUE));
    group->m_fDefaultWidth = 8.0f;
    group->m_fDefaultHeight = 8.0f;
    group->addBillboard(Vector3(-8, 0, -5))->setColor(ColourValue(1, 1, 1, 0.2f));
    group->addBillboard(Vector3(8, 0, -5))->setColor(ColourValue(1, 1, 1, 0.5f));
    Draw(group);
    EXPECT_EQ(Rgba(Pixel(8, 16)), Rgba(BLACK)) << "alpha 0.2 is below the mask";
    EXPECT_NE(Rgba(Pixel(24, 16)), Rgba(BLACK));
}

TEST_F(Visual3DDrawTest, ARibbonDrawsAStripAlongItsNodesPath)
{
    Core::Ribbon* ribbon = Attach(Core::Ribbon::create());
    ribbon->setTrailLength(16.0f);
    ribbon->m_StartWidths[0] = 2.0f;
    ribbon->m_EndWidths[0] = 2.0f;
    ribbon->m_StartColours[0] = ColourValue(0.0f, 1.0f, 0.0f, 1.0f);
    ribbon->m_EndColours[0] = ribbon->m_StartColours[0];
    Core::Node* mover = Core::Node::create(nullptr, "mover", Vector3(-8.0f, 0.0f, -5.0f));
    ASSERT_EQ(ribbon->addNode(mover), 0u);
    for (int step = 1; step <= 32; ++step) {
        mover->setPosition(Vector3(-8.0f + 0.5f * float(step), 0.0f, -5.0f));
        Draw(ribbon);
    }
    // The trail reaches 16 units back from x = 8, two units to either side.
    EXPECT_EQ(Rgba(Pixel(16, 16)), Rgba(GREEN));
    EXPECT_EQ(Rgba(Pixel(9, 17)), Rgba(GREEN));
    EXPECT_EQ(Rgba(Pixel(22, 14)), Rgba(GREEN));
    EXPECT_EQ(Rgba(Pixel(16, 19)), Rgba(BLACK));
    EXPECT_EQ(Rgba(Pixel(16, 12)), Rgba(BLACK));
    EXPECT_EQ(Rgba(Pixel(26, 16)), Rgba(BLACK)) << "ahead of the node";
    EXPECT_EQ(Rgba(Pixel(5, 16)), Rgba(BLACK)) << "behind the trail";
    ribbon->removeNode(mover);
    mover->Release();
}

} // namespace
