#include <gtest/gtest.h>

#include <random>
#include <set>

#include "Component/cu_ComponentService.h"
#include "Engine/Scene/core_NameSet.h"
#include "Engine/Scene/core_Node.h"
#include "SceneFixtures.h"
#include "TestSupport/AssertRecorder.h"
#include "TestSupport/LogCapture.h"

using namespace SceneFixtures;
using Math::Quaternion;
using Math::Vector3;

namespace {

const float HALF_PI = 1.5707964f;

Math::Matrix4 NodeLocalMatrix(Core::Node* node)
{
    Math::Matrix4 m;
    m.makeTransform(node->getPosition(), node->getScale(), node->getOrientation());
    return m;
}

void ExpectMatrixNear(const Math::Matrix4& a, const Math::Matrix4& b, float tolerance, const char* what)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.m[r][c], b.m[r][c], tolerance) << what << " [" << r << "][" << c << "]";
}

// Same rotation: q and -q alike.
void ExpectRotationNear(const Quaternion& a, const Quaternion& b)
{
    EXPECT_NEAR(std::fabs(a.dot(b)), 1.0f, 1e-5f);
}

void ExpectVectorNear(const Vector3& a, const Vector3& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A random tree: node i hangs under a random earlier node. Scales are uniform
// per node, so the product of local matrices has no shear and the derived
// transform can represent it.
struct RandomTree
{
    explicit RandomTree(unsigned seed, int count) : rng(seed)
    {
        root = Core::Node::create(nullptr, "root", randomPosition(), randomOrientation(), randomScale());
        nodes.push_back(root);
        parents.push_back(-1);
        for (int i = 1; i < count; ++i) {
            const int parent = std::uniform_int_distribution<int>(0, i - 1)(rng);
            nodes.push_back(Core::Node::create(nodes[parent], Utils::String::Format("n%d", i), randomPosition(),
                                               randomOrientation(), randomScale()));
            parents.push_back(parent);
        }
    }
    ~RandomTree() { root->Release(); }

    Vector3 randomPosition() { return Vector3(unit(rng) * 4 - 2, unit(rng) * 4 - 2, unit(rng) * 4 - 2); }
    Vector3 randomScale()
    {
        const float s = 0.5f + unit(rng);
        return Vector3(s, s, s);
    }
    Quaternion randomOrientation()
    {
        Quaternion q(unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f);
        return q.normalise();
    }
    // Product of the local matrices from the root down.
    Math::Matrix4 expectedWorld(int i)
    {
        const Math::Matrix4 local = NodeLocalMatrix(nodes[i]);
        return parents[i] < 0 ? local : expectedWorld(parents[i]) * local;
    }
    bool isBelow(int i, int ancestor) const
    {
        for (int n = i; n >= 0; n = parents[n])
            if (n == ancestor)
                return true;
        return false;
    }

    std::mt19937 rng;
    std::uniform_real_distribution<float> unit{0.0f, 1.0f};
    Core::Node* root;
    std::vector<Core::Node*> nodes;
    std::vector<int> parents;
};

TEST(NodeTest, WorldMatricesAreTheProductOfLocalTransforms)
{
    for (unsigned seed : {1u, 7u, 42u}) {
        RandomTree tree(seed, 60);
        for (size_t i = 0; i < tree.nodes.size(); ++i)
            ExpectMatrixNear(tree.nodes[i]->getWorldMatrix(), tree.expectedWorld(int(i)), 1e-4f, "world");

        // Move a few nodes: only their subtrees are marked, and only they change.
        std::vector<Math::Matrix4> before;
        for (Core::Node* node : tree.nodes)
            before.push_back(node->getWorldMatrix());
        const int moved[] = {5, 17, 33};
        for (int m : moved)
            tree.nodes[m]->setPosition(tree.nodes[m]->getPosition() + Vector3(0.5f, -0.25f, 1.0f));
        for (size_t i = 0; i < tree.nodes.size(); ++i) {
            bool marked = false;
            for (int m : moved)
                marked = marked || tree.isBelow(int(i), m);
            EXPECT_EQ(tree.nodes[i]->isTransformDirty(), marked) << "node " << i;
            EXPECT_EQ(tree.nodes[i]->isMatrixDirty(), marked) << "node " << i;
        }
        for (size_t i = 0; i < tree.nodes.size(); ++i) {
            const Math::Matrix4& world = tree.nodes[i]->getWorldMatrix();
            ExpectMatrixNear(world, tree.expectedWorld(int(i)), 1e-4f, "after move");
            bool marked = false;
            for (int m : moved)
                marked = marked || tree.isBelow(int(i), m);
            if (!marked) {
                EXPECT_EQ(world, before[i]) << "unmarked node " << i << " changed";
            }
        }
    }
}

TEST(NodeTest, DerivedTransformOfTheRotatedScaledParent)
{
    Core::Node* parent = Core::Node::create(nullptr, "p", Vector3(1, 0, 0), Quaternion(HALF_PI, Vector3::UNIT_Z),
                                            Vector3(2, 2, 2));
    Core::Node* child = Core::Node::create(parent, "c", Vector3(1, 0, 0), Quaternion::IDENTITY, Vector3(1, 3, 0.5f));
    ExpectVectorNear(child->getDerivedPosition(), Vector3(1, 2, 0));
    ExpectVectorNear(child->getDerivedScale(), Vector3(2, 6, 1));
    EXPECT_EQ(child->getParentNode(), parent);
    EXPECT_EQ(parent->getChild("c"), child);
    parent->Release();
}

TEST(NodeTest, MarkingNotifiesEachEntityOnceAndStopsAtDirtyNodes)
{
    Core::Node* root = Core::Node::create(nullptr, "root");
    Core::Node* a = root->createChild("a");
    Core::Node* b = a->createChild("b");
    TestEntity* ea = new TestEntity();
    TestEntity* eb = new TestEntity();
    a->attachObject(ea);
    b->attachObject(eb);
    b->getWorldMatrix();
    ea->m_nMoves = eb->m_nMoves = 0;

    root->setPosition(Vector3(1, 0, 0));
    EXPECT_EQ(ea->m_nMoves, 1);
    EXPECT_EQ(eb->m_nMoves, 1);
    root->setPosition(Vector3(2, 0, 0));
    EXPECT_EQ(ea->m_nMoves, 1) << "a second move before a read does not walk again";
    ExpectVectorNear(b->getDerivedPosition(), Vector3(2, 0, 0));
    root->Release();
}

TEST(NodeTest, RotateInEachSpace)
{
    const Quaternion quarter(HALF_PI, Vector3::UNIT_Z);
    const Quaternion tilt(HALF_PI, Vector3::UNIT_X);
    Core::Node* parent = Core::Node::create(nullptr, "p", Vector3::ZERO, quarter);
    Core::Node* node = Core::Node::create(parent, "n", Vector3::ZERO, tilt);

    node->rotate(quarter, Core::Node::TS_LOCAL);
    ExpectRotationNear(node->getOrientation(), tilt * quarter);
    node->setOrientation(tilt);
    node->rotate(quarter, Core::Node::TS_PARENT);
    ExpectRotationNear(node->getOrientation(), quarter * tilt);

    // World space: the derived orientation becomes q * the old derived one.
    node->setOrientation(tilt);
    const Quaternion derivedBefore = node->getDerivedOrientation();
    node->rotate(tilt, Core::Node::TS_WORLD);
    ExpectRotationNear(node->getDerivedOrientation(), tilt * derivedBefore);

    node->getWorldMatrix();
    const Quaternion unchanged = node->getOrientation();
    node->rotate(quarter, 3);
    EXPECT_EQ(node->getOrientation(), unchanged);
    EXPECT_TRUE(node->isTransformDirty());
    parent->Release();
}

TEST(NodeTest, DuplicateNamesAndRenaming)
{
    TestSupport::LogCapture log;
    Core::Node* root = Core::Node::create(nullptr, "root");
    Core::Node* a = root->createChild("a", Vector3(1, 0, 0));
    EXPECT_EQ(root->createChild("a", Vector3(5, 5, 5)), a) << "an existing child is returned unmoved";
    EXPECT_EQ(a->getPosition(), Vector3(1, 0, 0));
    Core::Node* b = root->createChild("b");

    EXPECT_FALSE(b->setName("a"));
    EXPECT_TRUE(log.has("Node( a ) already exist!"));
    EXPECT_EQ(b->getName(), "b");
    EXPECT_EQ(root->getChild("b"), b);

    EXPECT_TRUE(b->setName("b"));
    EXPECT_TRUE(b->setName("c"));
    EXPECT_EQ(root->getChild("c"), b);
    EXPECT_EQ(root->getChild("b"), nullptr);

    Core::Node* loose = Core::Node::create(nullptr, "loose");
    EXPECT_TRUE(loose->setName("a")) << "a parentless node takes any name";
    loose->Release();

    // A second child of the same name is kept but found after the first.
    Core::Node* twin = Core::Node::create(root, "a");
    EXPECT_EQ(twin->getParentNode(), root);
    EXPECT_EQ(root->getChild("a"), a);
    EXPECT_EQ(root->getChildren().size(), 3u);
    root->Release();
}

TEST(NodeTest, RemovingATwinKeepsItsSiblingFiled)
{
    Core::Node* root = Core::Node::create(nullptr, "root");
    Core::Node* first = root->createChild("x");
    Core::Node* twin = Core::Node::create(root, "x");
    Core::NameSet names;
    root->setNameSet(&names);
    names.Add("x", first);

    // The twin leaves by identity; the entry filing the first stays.
    twin->detachFromParent();
    EXPECT_EQ(twin->getParentNode(), nullptr);
    EXPECT_EQ(root->getChild("x"), first);
    EXPECT_EQ(names.Find("x"), first);
    twin->Release();

    // The same when the twin dies without leaving first.
    Core::Node* twin2 = Core::Node::create(root, "x");
    root->removeChild(twin2, true);
    EXPECT_EQ(root->getChild("x"), first);
    EXPECT_EQ(names.Find("x"), first);

    EXPECT_EQ(root->removeChild("x"), first);
    EXPECT_EQ(names.Find("x"), nullptr) << "the entry that filed it goes";
    EXPECT_EQ(root->getChild("x"), nullptr);
    EXPECT_EQ(root->removeChild("x"), nullptr);
    first->Release();
    root->Release();
}

TEST(NodeTest, RenameRefusedByNameSetOrSiblingChangesNothing)
{
    Core::Node* content = Core::Node::create(nullptr, "content");
    Core::Node* ok = content->createChild("ok");
    Core::Node* cancel = content->createChild("cancel");
    content->createChild("help");
    Core::NameSet set;
    for (Core::Node* control : {ok, cancel}) {
        set.Add(control->getName(), control);
        control->setNameSet(&set);
    }
    set.Add("title", nullptr);

    TestSupport::LogCapture log;
    struct Case
    {
        const char* newName;
        bool accepted;
    } const cases[] = {
        {"title", false}, // taken in the name set
        {"help", false},  // taken by a sibling only
        {"cancel", false},
        {"okay", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ok->setName(c.newName), c.accepted) << c.newName;
        if (!c.accepted) {
            EXPECT_EQ(set.Find("ok"), ok) << c.newName << ": the name set is unchanged";
            EXPECT_EQ(set.GetCount(), 3u);
            EXPECT_EQ(content->getChild("ok"), ok);
        }
    }
    EXPECT_EQ(set.Find("okay"), ok);
    EXPECT_EQ(set.Find("ok"), nullptr);
    EXPECT_EQ(content->getChild("okay"), ok);

    // A node the set does not file under its name cannot be renamed through it.
    Core::Node* stray = content->createChild("stray");
    stray->setNameSet(&set);
    EXPECT_FALSE(stray->setName("other"));
    content->Release();
}

TEST(NodeTest, NameSetOperations)
{
    Core::NameSet set;
    EXPECT_TRUE(set.Add("a", nullptr));
    EXPECT_FALSE(set.Add("a", nullptr));
    EXPECT_TRUE(set.Add("b", nullptr));
    EXPECT_FALSE(set.Rename("a", "b"));
    EXPECT_FALSE(set.Rename("zz", "c"));
    EXPECT_TRUE(set.Rename("a", "c"));
    set.Remove("missing");
    set.Remove("c");
    EXPECT_EQ(set.GetCount(), 1u);
    EXPECT_FALSE(set.Remove("b", reinterpret_cast<CU::Component*>(&set))) << "files another component";
    EXPECT_TRUE(set.Remove("b", nullptr));
}

TEST(NodeTest, DestructionReleasesChildrenAndEntitiesButNotSharedOnes)
{
    Core::Node* root = Core::Node::create(nullptr, "root");
    Core::Node* kept = root->createChild("kept");
    root->createChild("gone")->createChild("deeper");
    kept->AddRef();
    TestEntity* entity = new TestEntity();
    root->attachObject(entity);
    EXPECT_EQ(entity->getNode(), root);
    root->Release();
    EXPECT_EQ(TestEntity::s_nAlive, 0);
    EXPECT_EQ(kept->getParentNode(), nullptr);
    EXPECT_EQ(kept->getParent(), nullptr);
    kept->Release();
}

TEST(NodeTest, AttachingReplacesAndReleasesThePreviousEntity)
{
    Core::Node* node = Core::Node::create(nullptr, "n");
    TestEntity* first = new TestEntity();
    TestEntity* second = new TestEntity();
    node->attachObject(nullptr);
    node->attachObject(first);
    first->AddRef();
    node->attachObject(second);
    EXPECT_EQ(node->getAttachedObject(), second);
    EXPECT_EQ(first->getNode(), nullptr);
    EXPECT_EQ(first->GetRefCount(), 1u);
    first->Release();

    EXPECT_EQ(node->detachObject(), second);
    EXPECT_EQ(node->getAttachedObject(), nullptr);
    EXPECT_EQ(second->getNode(), nullptr);
    node->attachObject(second);
    node->destroyAttachedObject();
    EXPECT_EQ(TestEntity::s_nAlive, 0);

    // Removed with release: the node forgets it before it dies.
    TestEntity* third = new TestEntity();
    node->attachObject(third);
    third->AddRef();
    node->removeComponent(third, true);
    third->Release();
    EXPECT_EQ(node->getAttachedObject(), nullptr);
    node->Release();
}

TEST(NodeTest, RenderWalkSkipsHiddenSubtreesAndBoundsCountThem)
{
    Core::Node* root = Core::Node::create(nullptr, "root");
    Core::Node* shown = root->createChild("a", Vector3(10, 0, 0));
    Core::Node* hidden = root->createChild("b", Vector3(-10, 0, 0));
    Core::Node* under = hidden->createChild("c");
    shown->setLayer(3);
    TestEntity* e1 = new TestEntity();
    TestEntity* e2 = new TestEntity();
    TestEntity* e3 = new TestEntity();
    shown->attachObject(e1);
    hidden->attachObject(e2);
    under->attachObject(e3);
    hidden->setVisible(false);

    std::vector<std::pair<Core::Entity*, u32>> queued;
    root->queueRenderables([&](Core::Entity* e, u32 layer) { queued.emplace_back(e, layer); });
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].first, e1);
    EXPECT_EQ(queued[0].second, 3u);

    e1->setVisible(false);
    hidden->setVisible(true);
    queued.clear();
    root->queueRenderables([&](Core::Entity* e, u32) { queued.emplace_back(e, 0); });
    EXPECT_EQ(queued.size(), 2u);

    const Math::AABB bounds = root->getSubtreeBounds();
    ExpectVectorNear(bounds.getMinimum(), Vector3(-11, -1, -1));
    ExpectVectorNear(bounds.getMaximum(), Vector3(11, 1, 1));

    Core::Node* empty = root->createChild("empty");
    empty->createChild("leaf");
    EXPECT_TRUE(empty->getSubtreeBounds().isNull());
    root->Release();
}

TEST(NodeTest, TransformsStayFiniteUnderAZeroLengthTween)
{
    // A zero-length animation used to ease to NaN, which reached the node and
    // tripped the box assertion.
    class ScaleTween : public TestAnimation
    {
    public:
        ScaleTween() : TestAnimation(0.0f) { setModifier(EASE_SINE_OUT, 0.0f); }

    protected:
        void apply(float fFrameTime) override
        {
            TestAnimation::apply(fFrameTime);
            const float s = 1.0f + getModifiedTime();
            static_cast<Core::Node*>(m_pTarget)->setScale(Vector3(s, s, s));
        }
    };
    Core::Node* node = Core::Node::create(nullptr, "n");
    node->attachObject(new TestEntity());
    node->runAnimation(new ScaleTween());
    TestSupport::AssertRecorder asserts;
    Mgr()->Update(0.0f);
    Mgr()->Update(0.02f);
    const Math::AABB box = node->getSubtreeBounds();
    EXPECT_TRUE(asserts.empty());
    EXPECT_TRUE(std::isfinite(box.getMaximum().x));
    EXPECT_EQ(TestAnimation::s_nAlive, 0);
    node->Release();
}

TEST(NodeTest, NodeClassIsRegisteredWithItsProperties)
{
    Core::Node* node = Core::Node::create(nullptr, "n");
    EXPECT_TRUE(node->isClass("Core.Node"));
    EXPECT_TRUE(node->isKindOf("Core.Animatable"));
    EXPECT_TRUE(node->isKindOf("CU.Object"));
    node->Release();
    CU::FClass* descriptor = CU::ComponentService::getInstance()->FindClass("Core.Node");
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor->getPropertyKeys(),
              (std::vector<Utils::String>{"Name", "Layer", "InitVisible", "Position", "Orientation", "Scale"}));
}

} // namespace
