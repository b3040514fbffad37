// Billboard groups without a device: the pool and its two lists, the tile
// table, origins, billboard types and rotation as written into the vertices,
// phases, sorting, and the scene manager's per-material groups.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Render/core_Material.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_SceneManager.h"
#include "Engine/Visual3D/core_BillboardGroup.h"
#include "Engine/Visual3D/core_BillboardGroupRenderable.h"
#include "TestSupport/LogCapture.h"

using Core::Billboard;
using Core::BillboardGroup;
using Math::Vector3;

namespace {

struct Vertex
{
    float x, y, z, u, v, phase;
    u32 colour;
};
static_assert(sizeof(Vertex) == 28, "the billboard vertex");

// The vertices of the active billboards as a draw writes them.
std::vector<Vertex> Vertices(BillboardGroup* group)
{
    std::vector<Vertex> vertices(group->getActiveCount() * 4);
    group->writeVertices(vertices.data());
    return vertices;
}

void ExpectAt(const Vertex& vertex, const Vector3& expected, const char* what)
{
    EXPECT_NEAR(vertex.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(vertex.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(vertex.z, expected.z, 1e-5f) << what;
}

// Vertex order of a quad.
enum { RT = 0, RB = 1, LB = 2, LT = 3 };

TEST(BillboardGroupTest, AFreshGroupHasItsDefaults)
{
    BillboardGroup* group = BillboardGroup::create(1);
    EXPECT_TRUE(group->isKindOf("Core.GeomEntity"));
    EXPECT_TRUE(group->isClass("Core.BillboardGroup"));
    EXPECT_FALSE(group->isCullable());
    EXPECT_EQ(group->getMaterialName(), "BillboardTest");
    EXPECT_EQ(group->getMaterial()->GetBlendMode(), u32(Core::Material::BLEND_ADD));
    EXPECT_TRUE(group->getMaterial()->IsTwoSided());
    EXPECT_EQ(group->getRenderable()->getQueueIndex(), u32(Core::Renderable::QUEUE_TRANSLUCENT));
    EXPECT_EQ(group->getBillboardOrigin(), u32(BillboardGroup::BBO_CENTER));
    EXPECT_EQ(group->m_nBillboardType, u32(BillboardGroup::BBT_COMMON));
    EXPECT_EQ(group->getPoolSize(), 1u);
    EXPECT_EQ(group->getFreeBillboards().size(), 1u);
    EXPECT_EQ(group->getActiveCount(), 0u);
    EXPECT_EQ(group->GetRenderableCount(), 1u);
    EXPECT_FLOAT_EQ(group->getDistortionStrength(), 0.005f);
    group->Release();
}

TEST(BillboardGroupTest, AnExhaustedPoolTriples)
{
    BillboardGroup* group = BillboardGroup::create(1);
    const u32 expectedPool[] = {1, 3, 3, 9, 9, 9, 9, 9, 9, 27};
    for (u32 i = 0; i < 10; ++i) {
        Billboard* billboard = group->addBillboard(Vector3(float(i), 0.0f, 0.0f));
        ASSERT_NE(billboard, nullptr);
        EXPECT_EQ(billboard->m_vPosition.x, float(i));
        EXPECT_EQ(group->getPoolSize(), expectedPool[i]) << "after billboard " << i + 1;
    }
    EXPECT_EQ(group->getActiveCount(), 10u);
    EXPECT_EQ(group->getFreeBillboards().size(), 17u);

    // An empty pool takes one record instead of staying empty.
    BillboardGroup* empty = BillboardGroup::create(0);
    EXPECT_NE(empty->addBillboard(Vector3(0.0f, 0.0f, 0.0f)), nullptr);
    EXPECT_EQ(empty->getPoolSize(), 1u);
    empty->Release();
    group->Release();
}

TEST(BillboardGroupTest, WithoutAutoExtendAnExhaustedPoolAnswersNull)
{
    BillboardGroup* group = BillboardGroup::create(2);
    group->setAutoExtend(false);
    EXPECT_NE(group->addBillboard(Vector3(0.0f, 0.0f, 0.0f)), nullptr);
    EXPECT_NE(group->addBillboard(Vector3(0.0f, 0.0f, 0.0f)), nullptr);
    EXPECT_EQ(group->addBillboard(Vector3(0.0f, 0.0f, 0.0f)), nullptr);
    EXPECT_EQ(group->getPoolSize(), 2u);
    group->Release();
}

TEST(BillboardGroupTest, ThePoolStopsWhereSixteenBitIndicesEnd)
{
    TestSupport::LogCapture log;
    BillboardGroup* group = BillboardGroup::create(BillboardGroup::MAX_POOL_SIZE - 1);
    group->addBillboard(Vector3(0.0f, 0.0f, 0.0f));
    // Tripling would pass the cap: the pool fills up to it and no further.
    for (u32 i = 1; i < BillboardGroup::MAX_POOL_SIZE; ++i)
        ASSERT_NE(group->addBillboard(Vector3(0.0f, 0.0f, 0.0f)), nullptr) << i;
    EXPECT_EQ(group->getPoolSize(), BillboardGroup::MAX_POOL_SIZE);
    EXPECT_EQ(group->addBillboard(Vector3(0.0f, 0.0f, 0.0f)), nullptr);
    group->reservePool(BillboardGroup::MAX_POOL_SIZE * 2);
    EXPECT_EQ(group->getPoolSize(), BillboardGroup::MAX_POOL_SIZE);
    EXPECT_TRUE(log.contains("the pool stops at [16384] billboards"));
    group->Release();
}

TEST(BillboardGroupTest, ClearingKeepsTheRecordsForReuseInOrder)
{
    BillboardGroup* group = BillboardGroup::create(4);
    Billboard* first = group->addBillboard(Vector3(1.0f, 0.0f, 0.0f));
    Billboard* second = group->addBillboard(Vector3(2.0f, 0.0f, 0.0f));
    first->m_bOwnSize = true;
    first->m_fWidth = 3.0f;
    first->setColor(Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
    group->clearBillboards();
    EXPECT_EQ(group->getActiveCount(), 0u);
    EXPECT_EQ(group->getPoolSize(), 4u);
    EXPECT_EQ(group->getFreeBillboards().back(), second) << "the active list went to the end of the free list";

    // Two never-used records come first, then the ones that were freed.
    group->addBillboard(Vector3(0.0f, 0.0f, 0.0f));
    group->addBillboard(Vector3(0.0f, 0.0f, 0.0f));
    Billboard* reused = group->addBillboard(Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(reused, first);
    EXPECT_TRUE(reused->m_bOwnSize);
    EXPECT_EQ(reused->m_fWidth, 3.0f);
    EXPECT_EQ(reused->getColor(Billboard::LEFT_TOP), Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(reused->m_vPosition, Vector3(5.0f, 0.0f, 0.0f));

    group->deactivateBillboards(2);
    EXPECT_EQ(group->getActiveCount(), 1u);
    EXPECT_EQ(group->getActiveBillboards().front(), first);
    group->activateBillboards(10);
    EXPECT_EQ(group->getActiveCount(), 4u);
    EXPECT_TRUE(group->getFreeBillboards().empty());
    group->Release();
}

TEST(BillboardGroupTest, TheTileTableSplitsTheTextureRowByRow)
{
    BillboardGroup* group = BillboardGroup::create(1);
    group->setTileRowCount(2);
    group->setTileColCount(2);
    struct Case
    {
        u32 index;
        float uLeft, vTop, uRight, vBottom;
    };
    const Case cases[] = {
        {0, 0.0f, 0.0f, 0.5f, 0.5f},
        {1, 0.5f, 0.0f, 1.0f, 0.5f},
        {2, 0.0f, 0.5f, 0.5f, 1.0f},
        {3, 0.5f, 0.5f, 1.0f, 1.0f},
        {4, 0.5f, 0.5f, 1.0f, 1.0f},      // past the table: its last tile
        {1000, 0.5f, 0.5f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const BillboardGroup::TileRect tile = group->getTile(c.index);
        EXPECT_EQ(tile.uLeft, c.uLeft) << c.index;
        EXPECT_EQ(tile.vTop, c.vTop) << c.index;
        EXPECT_EQ(tile.uRight, c.uRight) << c.index;
        EXPECT_EQ(tile.vBottom, c.vBottom) << c.index;
    }

    // The tile's rectangle reaches the vertices, corner by corner.
    Billboard* billboard = group->addBillboard(Vector3(0.0f, 0.0f, -5.0f));
    billboard->setTileIndex(1);
    billboard->m_fPhase = 0.75f;
    const std::vector<Vertex> quad = Vertices(group);
    EXPECT_EQ(quad[RT].u, 1.0f);
    EXPECT_EQ(quad[RT].v, 0.0f);
    EXPECT_EQ(quad[RB].u, 1.0f);
    EXPECT_EQ(quad[RB].v, 0.5f);
    EXPECT_EQ(quad[LB].u, 0.5f);
    EXPECT_EQ(quad[LB].v, 0.5f);
    EXPECT_EQ(quad[LT].u, 0.5f);
    EXPECT_EQ(quad[LT].v, 0.0f);
    for (const Vertex& vertex : quad)
        EXPECT_EQ(vertex.phase, 0.75f);

    // No rows: the whole texture.
    group->setTileRowCount(0);
    const BillboardGroup::TileRect whole = group->getTile(0);
    EXPECT_EQ(whole.uRight, 1.0f);
    EXPECT_EQ(whole.vBottom, 1.0f);
    group->Release();
}

TEST(BillboardGroupTest, TheOriginDecidesWhereThePositionLiesOnTheQuad)
{
    // The camera at the origin looking down -z: right is +x, up is +y.
    struct Case
    {
        u32 origin;
        float left, bottom; // the left-bottom corner relative to the position, for a 2 × 4 quad
    };
    const Case cases[] = {
        {BillboardGroup::BBO_TOP_LEFT, 0.0f, -4.0f},      {BillboardGroup::BBO_TOP_CENTER, -1.0f, -4.0f},
        {BillboardGroup::BBO_TOP_RIGHT, -2.0f, -4.0f},    {BillboardGroup::BBO_CENTER_LEFT, 0.0f, -2.0f},
        {BillboardGroup::BBO_CENTER, -1.0f, -2.0f},       {BillboardGroup::BBO_CENTER_RIGHT, -2.0f, -2.0f},
        {BillboardGroup::BBO_BOTTOM_LEFT, 0.0f, 0.0f},    {BillboardGroup::BBO_BOTTOM_CENTER, -1.0f, 0.0f},
        {BillboardGroup::BBO_BOTTOM_RIGHT, -2.0f, 0.0f},  {42, -1.0f, -2.0f},
    };
    BillboardGroup* group = BillboardGroup::create(1);
    group->m_fDefaultWidth = 2.0f;
    group->m_fDefaultHeight = 4.0f;
    const Vector3 position(10.0f, 20.0f, -5.0f);
    group->addBillboard(position);
    for (const Case& c : cases) {
        group->setBillboardOrigin(c.origin);
        EXPECT_EQ(group->getBillboardOrigin(), c.origin);
        const std::vector<Vertex> quad = Vertices(group);
        const Vector3 leftBottom = position + Vector3(c.left, c.bottom, 0.0f);
        ExpectAt(quad[LB], leftBottom, "left-bottom");
        ExpectAt(quad[RT], leftBottom + Vector3(2.0f, 4.0f, 0.0f), "right-top");
        ExpectAt(quad[RB], leftBottom + Vector3(2.0f, 0.0f, 0.0f), "right-bottom");
        ExpectAt(quad[LT], leftBottom + Vector3(0.0f, 4.0f, 0.0f), "left-top");
    }
    group->Release();
}

TEST(BillboardGroupTest, TypesSizesAndRotationsShapeTheQuad)
{
    BillboardGroup* group = BillboardGroup::create(1);
    Billboard* billboard = group->addBillboard(Vector3(0.0f, 0.0f, -5.0f));
    const Vector3 p = billboard->m_vPosition;

    // Default rotation a quarter turn about the normal y × x (toward the camera's back).
    group->m_fDefaultRotation = Math::HALF_PI;
    std::vector<Vertex> quad = Vertices(group);
    ExpectAt(quad[RT], p + Vector3(0.5f, -0.5f, 0.0f), "rotated right-top");
    ExpectAt(quad[LT], p + Vector3(0.5f, 0.5f, 0.0f), "rotated left-top");

    // Its own size and rotation win over the group's.
    billboard->m_bOwnSize = true;
    billboard->m_fWidth = 4.0f;
    billboard->m_fHeight = 2.0f;
    billboard->m_bOwnRotation = true;
    billboard->m_fRotation = 0.0f;
    quad = Vertices(group);
    ExpectAt(quad[RT], p + Vector3(2.0f, 1.0f, 0.0f), "own size");
    ExpectAt(quad[LB], p + Vector3(-2.0f, -1.0f, 0.0f), "own size");

    // Lying across the common direction: x = up × direction, y = direction × x.
    billboard->m_bOwnSize = false;
    group->m_nBillboardType = BillboardGroup::BBT_PERPENDICULAR_COMMON;
    group->m_vCommonDirection = Vector3(0.0f, 1.0f, 0.0f);
    group->m_vCommonUp = Vector3(0.0f, 0.0f, 1.0f);
    quad = Vertices(group);
    ExpectAt(quad[RT], p + Vector3(-0.5f, 0.0f, 0.5f), "perpendicular");

    // Turning about the common direction toward the camera: x = to-billboard × y.
    group->m_nBillboardType = BillboardGroup::BBT_ORIENTED_COMMON;
    quad = Vertices(group);
    ExpectAt(quad[RT], p + Vector3(0.5f, 0.5f, 0.0f), "oriented common");

    // The billboard's own axes.
    group->m_nBillboardType = BillboardGroup::BBT_PERPENDICULAR_SELF;
    billboard->m_vDirection = Vector3(1.0f, 0.0f, 0.0f);
    billboard->m_vUp = Vector3(0.0f, 1.0f, 0.0f);
    quad = Vertices(group);
    // x = (0, 1, 0) × (1, 0, 0) = (0, 0, -1); y = (1, 0, 0) × x = (0, 1, 0).
    ExpectAt(quad[RT], p + Vector3(0.0f, 0.5f, -0.5f), "perpendicular self");
    group->Release();
}

TEST(BillboardGroupTest, PhasesAdvanceAndWrap)
{
    Billboard billboard(nullptr);
    billboard.m_fPhaseSpeed = 0.5f;
    for (int step = 0; step < 25; ++step)
        billboard.advance(0.1f);
    EXPECT_NEAR(billboard.m_fPhase, 0.25f, 1e-4f);

    billboard.m_fPhaseSpeed = -0.5f;
    billboard.m_fPhase = 0.25f;
    billboard.advance(1.0f);
    EXPECT_NEAR(billboard.m_fPhase, 0.75f, 1e-6f) << "negative phases wrap to [0, 1)";

    billboard.m_bPhaseWrap = false;
    billboard.m_fPhaseSpeed = 2.0f;
    billboard.advance(1.0f);
    EXPECT_NEAR(billboard.m_fPhase, 2.75f, 1e-6f);

    billboard.m_fPhaseSpeed = 5e-7f;
    billboard.advance(100.0f);
    EXPECT_NEAR(billboard.m_fPhase, 2.75f, 1e-6f) << "a speed this small does nothing";
}

TEST(BillboardGroupTest, DrawingAdvancesPhasesByTheFrameTimeAndSortsFarthestFirst)
{
    Core::Root* root = Core::Root::getInstance();
    const float savedFrameTime = root->fFrameTime;
    root->fFrameTime = 0.25f;
    BillboardGroup* group = BillboardGroup::create(4);
    Billboard* near = group->addBillboard(Vector3(0.0f, 0.0f, -1.0f));
    Billboard* far = group->addBillboard(Vector3(0.0f, 0.0f, -5.0f));
    Billboard* middle = group->addBillboard(Vector3(0.0f, 0.0f, -3.0f));
    near->m_fPhaseSpeed = 1.0f;

    group->updateGeometry();
    EXPECT_EQ(group->getActiveBillboards().front(), near) << "unsorted";
    EXPECT_FLOAT_EQ(near->m_fPhase, 0.25f);

    group->m_bSort = true;
    group->updateGeometry();
    const std::vector<Billboard*> order(group->getActiveBillboards().begin(), group->getActiveBillboards().end());
    EXPECT_EQ(order, (std::vector<Billboard*>{far, middle, near}));
    EXPECT_FLOAT_EQ(near->m_fPhase, 0.5f);
    root->fFrameTime = savedFrameTime;
    group->Release();
}

TEST(BillboardGroupTest, InLocalSpaceTheCameraIsSeenFromTheNode)
{
    Core::Node* node = Core::Node::create(nullptr, "holder", Vector3(10.0f, 0.0f, 0.0f));
    node->setScale(Vector3(2.0f, 2.0f, 2.0f));
    BillboardGroup* group = BillboardGroup::create(1);
    node->attachObject(group);
    group->updateCamera();
    EXPECT_EQ(group->getCameraPosition(), Vector3(0.0f, 0.0f, 0.0f)) << "world space ignores the node";

    group->setLocalSpace(true);
    group->updateCamera();
    EXPECT_EQ(group->getCameraPosition(), Vector3(-5.0f, 0.0f, 0.0f));
    EXPECT_EQ(group->getRenderable()->getWorldMatrix(), node->getWorldMatrix());
    group->setLocalSpace(false);
    EXPECT_EQ(group->getRenderable()->getWorldMatrix(), Math::Matrix4::IDENTITY);
    node->Release();
}

TEST(BillboardGroupTest, MaterialPresetsChooseBlendQueueAndVariant)
{
    struct Case
    {
        const char* name;
        u32 blendMode;
        u32 queue;
        u32 effectFlags;
    };
    const Case cases[] = {
        {"BillboardTestAlphaTest", Core::Material::BLEND_ALPHA_TEST, Core::Renderable::QUEUE_OPAQUE, 1},
        {"BillboardTestAlphaBlend", Core::Material::BLEND_ALPHA, Core::Renderable::QUEUE_TRANSLUCENT, 0},
        {"BillboardTestColorBlend", Core::Material::BLEND_MODULATE, Core::Renderable::QUEUE_TRANSLUCENT, 0},
        {"BillboardTest", Core::Material::BLEND_ADD, Core::Renderable::QUEUE_TRANSLUCENT, 0},
        {"Sparkles", Core::Material::BLEND_ADD, Core::Renderable::QUEUE_TRANSLUCENT, 0}, // only the name
    };
    BillboardGroup* group = BillboardGroup::create(1);
    for (const Case& c : cases) {
        group->setMaterial(c.name);
        EXPECT_EQ(group->getMaterialName(), c.name);
        EXPECT_EQ(group->getMaterial()->GetBlendMode(), c.blendMode) << c.name;
        EXPECT_EQ(group->getRenderable()->getQueueIndex(), c.queue) << c.name;
        EXPECT_EQ(group->getMaterial()->GetEffectFlags(), c.effectFlags) << c.name;
    }
    group->Release();
}

TEST(BillboardGroupTest, CornerColoursArePackedPerCorner)
{
    Billboard billboard(nullptr);
    const Math::ColourValue colours[4] = {Math::ColourValue(1, 0, 0, 1), Math::ColourValue(0, 1, 0, 1),
                                          Math::ColourValue(0, 0, 1, 1), Math::ColourValue(1, 1, 1, 0)};
    billboard.setColors(colours);
    EXPECT_EQ(billboard.getPackedColor(Billboard::LEFT_TOP), 0xFF0000FFu);
    EXPECT_EQ(billboard.getPackedColor(Billboard::RIGHT_TOP), 0xFF00FF00u);
    EXPECT_EQ(billboard.getPackedColor(Billboard::LEFT_BOTTOM), 0xFFFF0000u);
    EXPECT_EQ(billboard.getPackedColor(Billboard::RIGHT_BOTTOM), 0x00FFFFFFu);
    billboard.setColor(Math::ColourValue(0, 0, 0, 1));
    for (u32 corner = 0; corner < 4; ++corner)
        EXPECT_EQ(billboard.getPackedColor(corner), 0xFF000000u);
}

TEST(BillboardGroupTest, TheSceneKeepsOneGroupPerMaterialUnderItsBillboardRoot)
{
    Core::SceneManager* scene = Core::SceneManager::create();
    scene->addBillboard("glow.tex", Vector3(1.0f, 0.0f, 0.0f), Math::ColourValue(1, 0, 0, 1), 2.0f);
    scene->addBillboard("glow.tex", Vector3(2.0f, 0.0f, 0.0f), Math::ColourValue(0, 1, 0, 1), 3.0f);
    scene->addBillboard("marker.tex", Vector3(3.0f, 0.0f, 0.0f), Math::ColourValue(0, 0, 1, 1), 1.0f);
    ASSERT_EQ(scene->getBillboardGroups().size(), 2u);
    EXPECT_EQ(scene->getBillboardRoot()->getChildNodes().size(), 2u);
    BillboardGroup* glow = scene->getBillboardGroups().at("glow.tex");
    EXPECT_EQ(scene->getBillboardRoot()->getChild("glow.tex")->getAttachedObject(), glow);
    ASSERT_EQ(glow->getActiveCount(), 2u);
    const Billboard* second = glow->getActiveBillboards().back();
    EXPECT_TRUE(second->m_bOwnSize);
    EXPECT_EQ(second->m_fWidth, 3.0f);
    EXPECT_EQ(second->m_fHeight, 3.0f);
    EXPECT_EQ(second->getColor(Billboard::RIGHT_BOTTOM), Math::ColourValue(0, 1, 0, 1));

    // Every render walk empties the groups before the models refill them.
    std::vector<Core::Entity*> queued;
    scene->queueRenderables([&queued](Core::Entity* entity, u32) { queued.push_back(entity); });
    EXPECT_EQ(glow->getActiveCount(), 0u);
    EXPECT_EQ(glow->getPoolSize(), 3u);
    EXPECT_EQ(queued.size(), 2u) << "both groups are handed to the queue";

    scene->setBillboardsOn(false);
    scene->addBillboard("glow.tex", Vector3(1.0f, 0.0f, 0.0f), Math::ColourValue(), 1.0f);
    EXPECT_EQ(glow->getActiveCount(), 0u);
    scene->Release();
}

} // namespace
