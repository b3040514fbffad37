// Tiled maps and their layers without files: the default layer, parallax
// scrolling and hidden frames, layer order through AddLayer and the child
// hooks, the physics unit scale, and who holds which reference.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Level/core_CustomTiledLayer.h"
#include "Engine/Level/core_OrthoTiledLayer.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_Node.h"
#include "TestSupport/LogCapture.h"

namespace {

using Core::OrthoTiledLayer;
using Core::TiledMap;
using Core::TiledMapLayer;

// A physics device that only carries its unit scale.
class ScaleOnlyDevice : public Phys::PhysicsDevice
{
public:
    u32 Initialize(const Phys::WorldDesc&) override { return 0; }
    void Shutdown() override {}
    void Update(float) override {}
    Phys::Contact2D* GetContacts() override { return nullptr; }
    Phys::RigidBody2D* CreateBody(const Phys::RigidShape*, const Math::Vector3&, const Math::Quaternion&, float) override
    {
        return nullptr;
    }
    Phys::RigidBody2D* CreateStaticBody(const Phys::RigidShape*, bool, const Math::Vector3&,
                                        const Math::Quaternion&) override
    {
        return nullptr;
    }
    void DestroyBody(Phys::PhysicsBody*) override {}
    void DestroyAllBodies() override {}
    Phys::PhysicsJoint* CreateJoint(void*, Phys::RigidBody*, Phys::RigidBody*) override { return nullptr; }
    void DestroyJoint(Phys::PhysicsJoint*) override {}
    Phys::Character2D* CreateCharacter(const Phys::CharacterDesc&) override { return nullptr; }
    void DestroyCharacter(Phys::Character*) override {}
    void RayCast(const Math::Vector3&, const Math::Vector3&, Phys::RayCast*&) override {}
};

OrthoTiledLayer* Layer(const char* name, float ratioX = 0.0f, float ratioY = 0.0f)
{
    OrthoTiledLayer* const layer = OrthoTiledLayer::Create(name);
    layer->setParallaxRatio(Math::Vector2(ratioX, ratioY));
    return layer;
}

void MoveCamera(TiledMap& map, float x, float y)
{
    Math::Vector3 position = map.getCamera()->getPosition();
    position.x += x;
    position.y += y;
    map.getCamera()->setPosition(position);
}

Math::Vector3 RootPosition(const TiledMapLayer* layer)
{
    return layer->getRootNode()->getPosition();
}

} // namespace

TEST(TiledMapTest, NewMapHasOnlyItsDefaultLayerUnderItsRoot)
{
    TiledMap* const map = TiledMap::Create();
    EXPECT_EQ(0u, map->getLayerCount());
    TiledMapLayer* const defaultLayer = map->getDefaultLayer();
    ASSERT_NE(nullptr, defaultLayer);
    EXPECT_EQ("##Default", defaultLayer->getName());
    EXPECT_EQ(u32(TiledMapLayer::KIND_CUSTOM), defaultLayer->getKind());
    EXPECT_EQ(TiledMapLayer::NO_INDEX, defaultLayer->GetIndex());
    EXPECT_EQ(map, defaultLayer->getOwnerMap());
    EXPECT_EQ(map->getRootNode(), defaultLayer->getRootNode()->getParentNode());
    EXPECT_EQ(nullptr, map->getCamera()->getParentNode());
    EXPECT_EQ(0u, map->getCamera()->getProjectionType());
    EXPECT_FALSE(map->getUsePhysics());
    EXPECT_EQ(64u, map->getSystemUnit());
    EXPECT_FLOAT_EQ(-9.8f, map->getGravity().y);
    map->Render(); // draws the default layer only; nothing to draw without a pipeline
    map->Release();
}

TEST(TiledMapTest, LayersFollowTheCameraByTheirParallaxRatio)
{
    TiledMap* const map = TiledMap::Create();
    OrthoTiledLayer* const half = Layer("half", 0.5f, 0.0f);
    OrthoTiledLayer* const screen = Layer("screen", 1.0f, 1.0f);
    ASSERT_TRUE(map->AddLayer(half, TiledMap::APPEND));
    ASSERT_TRUE(map->AddLayer(screen, TiledMap::APPEND));
    map->Render();
    MoveCamera(*map, 10.0f, 4.0f);
    map->Render();
    EXPECT_EQ(Math::Vector3(5.0f, 0.0f, 0.0f), RootPosition(half));
    EXPECT_EQ(Math::Vector3(10.0f, 4.0f, 0.0f), RootPosition(screen));
    EXPECT_EQ(Math::Vector3(0.0f, 0.0f, 0.0f), RootPosition(map->getDefaultLayer()));
    map->Release();
}

TEST(TiledMapTest, MovementWhileHiddenIsAppliedOnTheFirstVisibleFrame)
{
    TiledMap* const map = TiledMap::Create();
    OrthoTiledLayer* const layer = Layer("far", 1.0f, 1.0f);
    map->AddLayer(layer, TiledMap::APPEND);
    map->Render();
    map->getRootNode()->setVisible(false);
    MoveCamera(*map, 20.0f, 0.0f);
    map->Render();
    MoveCamera(*map, 10.0f, 0.0f);
    map->Render();
    EXPECT_EQ(Math::Vector3(0.0f, 0.0f, 0.0f), RootPosition(layer));
    map->getRootNode()->setVisible(true);
    map->Render();
    EXPECT_EQ(Math::Vector3(30.0f, 0.0f, 0.0f), RootPosition(layer));
    map->Render();
    EXPECT_EQ(Math::Vector3(30.0f, 0.0f, 0.0f), RootPosition(layer));
    map->Release();
}

// Between the scroll and the draw, every matrix of a visible layer is built,
// nodes that draw nothing included; a hidden layer's are left to be built
// when read.
TEST(TiledMapTest, RenderBuildsTheWorldMatricesOfVisibleLayersOnly)
{
    TiledMap* const map = TiledMap::Create();
    OrthoTiledLayer* const shown = Layer("shown", 1.0f, 1.0f);
    OrthoTiledLayer* const hidden = Layer("hidden", 1.0f, 1.0f);
    map->AddLayer(shown, TiledMap::APPEND);
    map->AddLayer(hidden, TiledMap::APPEND);
    hidden->getRootNode()->setVisible(false);
    std::vector<Core::Node*> shownNodes, hiddenNodes;
    for (OrthoTiledLayer* const layer : {shown, hidden}) {
        Core::Node* const group = Core::Node::create(nullptr, "group", Math::Vector3(1, 2, 0));
        layer->AttachNode(group);
        Core::Node* const leaf = group->createChild("leaf", Math::Vector3(0, 0, 3));
        (layer == shown ? shownNodes : hiddenNodes) = {layer->getRootNode(), group, leaf};
    }
    map->Render();
    MoveCamera(*map, 10.0f, 4.0f);
    map->Render();
    for (Core::Node* const node : shownNodes)
        EXPECT_FALSE(node->isMatrixDirty()) << node->getName().c_str();
    for (Core::Node* const node : hiddenNodes)
        EXPECT_TRUE(node->isMatrixDirty()) << node->getName().c_str();
    EXPECT_EQ(Math::Vector3(11, 6, 3), shownNodes.back()->getWorldMatrix().getTrans());
    EXPECT_EQ(Math::Vector3(11, 6, 3), hiddenNodes.back()->getWorldMatrix().getTrans());
    map->Release();
}

TEST(TiledMapTest, AddLayerInsertsAtItsIndexOrAppends)
{
    struct Case
    {
        u32 nIndex;
        const char* szExpectedOrder;
    };
    const Case cases[] = {{TiledMap::APPEND, "a b c"}, {0, "c a b"}, {1, "a c b"}, {2, "a b c"}, {7, "a b c"}};
    for (const Case& c : cases) {
        TiledMap* const map = TiledMap::Create();
        map->AddLayer(Layer("a"), TiledMap::APPEND);
        map->AddLayer(Layer("b"), TiledMap::APPEND);
        TiledMapLayer* const added = Layer("c");
        map->AddLayer(added, c.nIndex);
        std::string order;
        for (const TiledMapLayer* layer : map->getLayers())
            order += (order.empty() ? "" : " ") + std::string(layer->getName().c_str());
        EXPECT_EQ(c.szExpectedOrder, order) << "index " << c.nIndex;
        EXPECT_EQ(map->findLayer(added), added->GetIndex());
        EXPECT_EQ(map->getRootNode(), added->getRootNode()->getParentNode());
        map->Release();
    }
}

TEST(TiledMapTest, ALayerIsListedOnceAndLeavesWhenRemoved)
{
    TestSupport::LogCapture log;
    TiledMap* const map = TiledMap::Create();
    OrthoTiledLayer* const layer = Layer("once");
    ASSERT_TRUE(map->AddLayer(layer, TiledMap::APPEND));
    EXPECT_FALSE(map->AddLayer(layer, TiledMap::APPEND));
    EXPECT_FALSE(map->AddLayer(map->getDefaultLayer(), TiledMap::APPEND));
    EXPECT_EQ(1u, map->getLayerCount());
    EXPECT_TRUE(log.contains("belongs to a map already"));

    ASSERT_TRUE(map->RemoveLayer(layer)); // the list's reference comes back
    EXPECT_EQ(0u, map->getLayerCount());
    EXPECT_EQ(nullptr, layer->getOwnerMap());
    EXPECT_EQ(nullptr, layer->getRootNode()->getParentNode());
    EXPECT_EQ(TiledMapLayer::NO_INDEX, layer->GetIndex());
    EXPECT_FALSE(map->RemoveLayer(layer));
    layer->Release();
    map->Release();
}

TEST(TiledMapTest, ALayerHeldElsewhereOutlivesItsMap)
{
    TiledMap* const map = TiledMap::Create();
    OrthoTiledLayer* const layer = Layer("kept");
    map->AddLayer(layer, TiledMap::APPEND);
    layer->AddRef();
    Core::Node* const root = layer->getRootNode();
    root->AddRef();
    map->Release();
    // The map took back its own reference of the root node, nothing more.
    EXPECT_EQ(nullptr, layer->getOwnerMap());
    EXPECT_EQ(nullptr, root->getParentNode());
    EXPECT_EQ(2u, root->GetRefCount());
    root->Release();
    EXPECT_EQ(1u, layer->GetRefCount());
    layer->Release();
}

TEST(TiledMapTest, ChildLayersAreListedAtTheirFormerPlaceWhenItStillExists)
{
    TiledMap* const map = TiledMap::Create();
    OrthoTiledLayer* const a = Layer("a");
    OrthoTiledLayer* const b = Layer("b");
    OrthoTiledLayer* const c = Layer("c");
    ASSERT_TRUE(map->addChild(a));
    ASSERT_TRUE(map->addChild(b));
    ASSERT_TRUE(map->addChild(c));
    EXPECT_EQ(1u, b->GetIndex());
    EXPECT_EQ(1u, b->GetIndexValue());

    b->AddRef();
    ASSERT_TRUE(map->removeChild(b, true));
    EXPECT_EQ(nullptr, b->getOwnerMap());
    EXPECT_EQ(1u, c->GetIndexValue()); // refreshed
    EXPECT_EQ(1u, b->GetRefCount());
    ASSERT_TRUE(map->addChild(b)); // the index value 1 is still within the list
    EXPECT_EQ(1u, b->GetIndex());

    c->AddRef();
    map->removeChild(c, true);
    map->removeChild(a, true);
    ASSERT_TRUE(map->addChild(c)); // its index 2 is past the end: appended
    EXPECT_EQ(1u, c->GetIndex());
    EXPECT_EQ(2u, map->getLayerCount());
    map->Release();
}

TEST(TiledMapTest, NodesAddedToALayerHangUnderItsRootNode)
{
    OrthoTiledLayer* const layer = Layer("content");
    Core::Node* const node = Core::Node::create(nullptr, "rock");
    EXPECT_FALSE(layer->addChild(node)); // not listed by the layer itself
    EXPECT_TRUE(layer->getChildren().empty());
    EXPECT_EQ(layer->getRootNode(), node->getParentNode());
    node->AddRef();
    layer->removeChild(node, true);
    EXPECT_EQ(nullptr, node->getParentNode());
    EXPECT_EQ(1u, node->GetRefCount());

    layer->AttachNode(node);
    EXPECT_EQ(layer->getRootNode(), node->getParentNode());
    layer->DetachNode(node, true);
    layer->Release();
}

TEST(TiledMapTest, InitialisingSetsThePhysicsUnitScaleFromTheSystemUnit)
{
    TestSupport::LogCapture log;
    ScaleOnlyDevice device;
    Core::Root* const root = Core::Root::getInstance();
    Phys::PhysicsDevice* const saved = root->pPhysicsDevice;
    root->pPhysicsDevice = &device;

    TiledMap* const map = TiledMap::Create();
    map->initialize();
    EXPECT_FLOAT_EQ(1.0f / 64.0f, device.m_fUnitScale);
    map->Release();

    TiledMap* const broken = TiledMap::Create();
    broken->setSystemUnit(0);
    device.m_fUnitScale = 0.5f;
    broken->initialize();
    EXPECT_FLOAT_EQ(0.5f, device.m_fUnitScale);
    EXPECT_TRUE(log.contains("system unit of 0"));
    broken->Release();

    root->pPhysicsDevice = saved;
}

TEST(TiledMapTest, LoadingNoFileGivesAnEmptyMapWithoutTheScale)
{
    TiledMap* const map = TiledMap::Load("missing/level.tmap", Math::Vector3(2.0f, 2.0f, 1.0f));
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(0u, map->getLayerCount());
    EXPECT_EQ(Math::Vector3(1.0f, 1.0f, 1.0f), map->getRootNode()->getScale());
    map->Release();
}
