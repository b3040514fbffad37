// The node store keeps what the per-frame walks read of every node (transforms,
// dirty and visible flags, parents, child ranges, entities) in slots of its own:
// whatever is done to the nodes, the slots must say the same as the nodes, and
// the transforms must come out as the product of the local transforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_NodeStore.h"
#include "SceneFixtures.h"

using namespace SceneFixtures;
using Core::Node;
using Core::NodeStore;
using Math::Quaternion;
using Math::Vector3;

namespace {

Math::Matrix4 LocalMatrix(Node* node)
{
    Math::Matrix4 m;
    m.makeTransform(node->getPosition(), node->getScale(), node->getOrientation());
    return m;
}

// The product of the local matrices up the parent links.
Math::Matrix4 ExpectedWorld(Node* node)
{
    const Math::Matrix4 local = LocalMatrix(node);
    return node->getParentNode() ? ExpectedWorld(node->getParentNode()) * local : local;
}

bool MatricesNear(const Math::Matrix4& a, const Math::Matrix4& b, float tolerance)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(a.m[r][c] - b.m[r][c]) > tolerance)
                return false;
    return true;
}

void PreOrder(Node* node, std::vector<NodeStore::Slot>& slots)
{
    slots.push_back(node->getStoreSlot());
    for (Node* child : node->getChildNodes())
        PreOrder(child, slots);
}

bool IsBelow(Node* node, Node* ancestor)
{
    for (Node* n = node; n; n = n->getParentNode())
        if (n == ancestor)
            return true;
    return false;
}

// One walk of the world matrices under root: the slots in the order handed
// out, each checked against the product of the local matrices on the way.
std::vector<NodeStore::Slot> WalkAndCheck(Node* root, NodeStore::StorageOrder& order, const std::string& step)
{
    NodeStore& store = NodeStore::Get();
    std::vector<NodeStore::Slot> walked;
    store.WalkWorldMatrices(root->getStoreSlot(), order, [&](NodeStore::Slot slot, const Math::Matrix4& world) {
        walked.push_back(slot);
        EXPECT_FALSE(store.IsMatrixDirty(slot)) << step;
        EXPECT_TRUE(MatricesNear(world, ExpectedWorld(store.GetNode(slot)), 1e-3f))
            << step << ": world matrix of " << store.GetNode(slot)->getName().c_str();
    });
    return walked;
}

// The walk hands out exactly the subtree's slots, each after its parent.
void ExpectWalkCoversParentsFirst(Node* root, const std::vector<NodeStore::Slot>& walked, const std::string& step)
{
    std::vector<NodeStore::Slot> expected;
    PreOrder(root, expected);
    std::vector<NodeStore::Slot> sortedWalked = walked;
    std::sort(expected.begin(), expected.end());
    std::sort(sortedWalked.begin(), sortedWalked.end());
    EXPECT_EQ(expected, sortedWalked) << step;
    const NodeStore& store = NodeStore::Get();
    for (size_t k = 1; k < walked.size(); ++k) {
        const NodeStore::Slot parent = store.GetParent(walked[k]);
        EXPECT_NE(walked.begin() + std::ptrdiff_t(k), std::find(walked.begin(), walked.begin() + std::ptrdiff_t(k), parent))
            << step << ": slot " << walked[k] << " handed out before its parent " << parent;
    }
    if (!walked.empty()) {
        EXPECT_EQ(root->getStoreSlot(), walked.front()) << step;
    }
}

// What the slot of a node says against what the node says.
void ExpectSlotMatchesNode(Node* node, const std::string& step)
{
    const NodeStore& store = NodeStore::Get();
    const NodeStore::Slot slot = node->getStoreSlot();
    ASSERT_EQ(node, store.GetNode(slot)) << step;
    EXPECT_EQ(node->getParentNode() ? node->getParentNode()->getStoreSlot() : NodeStore::NO_SLOT,
              store.GetParent(slot))
        << step << ": parent of " << node->getName().c_str();
    EXPECT_EQ(node->isVisible(), store.IsVisible(slot)) << step;
    EXPECT_EQ(node->isControl(), store.IsControl(slot)) << step;
    const Node::ChildList& children = node->getChildNodes();
    ASSERT_EQ(children.size(), store.GetChildCount(slot)) << step << ": children of " << node->getName().c_str();
    for (u32 i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->getStoreSlot(), store.GetChild(slot, i)) << step << ": child " << i;
}

// Random edits of a tree, each followed by the checks: moves, reparenting,
// renaming (which refiles the node among its siblings), hiding, new nodes,
// destroyed subtrees and a node left without a parent for a while.
TEST(NodeStoreTest, RandomEditsKeepTheSlotsInStepWithTheNodes)
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    auto randomOrientation = [&] { return Quaternion(unit(rng), unit(rng), unit(rng), unit(rng) + 2.0f).normalise(); };
    Node* const root = Node::create(nullptr, "root");
    std::vector<Node*> nodes{root};
    int nNamed = 0;
    auto pick = [&](bool bRootToo) {
        return nodes[std::uniform_int_distribution<size_t>(bRootToo ? 0 : 1, nodes.size() - 1)(rng)];
    };
    auto makeNode = [&](Node* parent) {
        const float s = 0.5f + 0.5f * std::fabs(unit(rng));
        nodes.push_back(Node::create(parent, Utils::String::Format("n%d", nNamed++ % 40),
                                     Vector3(unit(rng), unit(rng), unit(rng)), randomOrientation(), Vector3(s, s, s)));
    };
    for (int i = 0; i < 60; ++i)
        makeNode(pick(true));
    NodeStore::Subtree subtree;
    NodeStore::StorageOrder order;

    for (int step = 0; step < 600; ++step) {
        const int what = std::uniform_int_distribution<int>(0, 6)(rng);
        std::string done = "step " + std::to_string(step);
        if (what == 0 && nodes.size() > 1) {
            // Reparent under a node outside its own subtree; the parent marks it.
            Node* const node = pick(false);
            Node* parent = pick(true);
            while (IsBelow(parent, node))
                parent = parent->getParentNode() ? parent->getParentNode() : root;
            node->detachFromParent();
            parent->addChild(node);
            done += " reparent";
        } else if (what == 1 && nodes.size() > 1) {
            Node* const node = pick(false);
            node->setName(Utils::String::Format("n%d", nNamed++ % 40));
            done += " rename";
        } else if (what == 2 && nodes.size() > 20) {
            Node* const node = pick(false);
            node->detachFromParent();
            nodes.erase(std::remove_if(nodes.begin(), nodes.end(), [node](Node* n) { return IsBelow(n, node); }),
                        nodes.end());
            node->Release();
            done += " destroy";
        } else if (what == 3) {
            makeNode(pick(true));
            done += " create";
        } else if (what == 4) {
            Node* const node = pick(true);
            node->setVisible(!node->isVisible());
            done += " visibility";
        } else {
            Node* const node = pick(true);
            node->setPosition(node->getPosition() + Vector3(unit(rng), unit(rng), unit(rng)));
            if (what == 6)
                node->setOrientation(randomOrientation());
            done += " move";
        }
        for (Node* node : nodes)
            ExpectSlotMatchesNode(node, done);
        std::vector<NodeStore::Slot> expected;
        PreOrder(root, expected);
        EXPECT_EQ(expected, NodeStore::Get().GetSubtree(root->getStoreSlot(), subtree)) << done;
        if (step % 3 == 0)
            ExpectWalkCoversParentsFirst(root, WalkAndCheck(root, order, done), done);
        if (step % 10 == 0) {
            for (Node* node : nodes)
                EXPECT_TRUE(MatricesNear(node->getWorldMatrix(), ExpectedWorld(node), 1e-3f))
                    << done << ": world matrix of " << node->getName().c_str();
        }
        if (HasFatalFailure() || HasFailure())
            break;
    }
    root->Release();
}

// A node taken from its parent is not marked: it keeps the world values it
// had under the parent until it or an ancestor moves.
TEST(NodeStoreTest, ADetachedNodeKeepsItsWorldTransformUntilItMoves)
{
    Node* const parent = Node::create(nullptr, "p", Vector3(10, 0, 0), Quaternion::IDENTITY, Vector3(2, 2, 2));
    Node* const child = Node::create(parent, "c", Vector3(1, 0, 0));
    EXPECT_EQ(Vector3(12, 0, 0), child->getDerivedPosition());
    child->detachFromParent();
    EXPECT_FALSE(child->isTransformDirty());
    EXPECT_EQ(Vector3(12, 0, 0), child->getDerivedPosition());
    EXPECT_EQ(0u, NodeStore::Get().GetChildCount(parent->getStoreSlot()));
    child->setPosition(Vector3(1, 0, 0));
    EXPECT_EQ(Vector3(1, 0, 0), child->getDerivedPosition());
    EXPECT_EQ(Vector3(2, 2, 2), parent->getDerivedScale());
    // Filed under another parent, it is marked and follows that parent.
    Node* const other = Node::create(nullptr, "o", Vector3(0, 5, 0));
    other->addChild(child);
    EXPECT_TRUE(child->isTransformDirty());
    EXPECT_EQ(Vector3(1, 5, 0), child->getDerivedPosition());
    other->Release();
    parent->Release();
}

// Marking tells the entity attached to each marked node, also one attached
// below the moved node, and stops telling an entity once it is taken off.
TEST(NodeStoreTest, MarkingTellsOnlyTheEntitiesAttachedNow)
{
    Node* const root = Node::create(nullptr, "root", Vector3(1, 0, 0));
    Node* const mid = root->createChild("mid");
    Node* const leaf = mid->createChild("leaf");
    TestEntity* const atMid = new TestEntity();
    TestEntity* const atLeaf = new TestEntity();
    mid->attachObject(atMid);
    leaf->attachObject(atLeaf);
    leaf->getWorldMatrix();
    const int midBefore = atMid->m_nMoves, leafBefore = atLeaf->m_nMoves;
    root->setPosition(Vector3(2, 0, 0));
    EXPECT_EQ(midBefore + 1, atMid->m_nMoves);
    EXPECT_EQ(leafBefore + 1, atLeaf->m_nMoves);
    EXPECT_EQ(Vector3(2, 0, 0), leaf->getDerivedPosition());

    ASSERT_EQ(atMid, mid->detachObject()); // its reference comes back to us
    const int detached = atMid->m_nMoves;
    root->setPosition(Vector3(3, 0, 0));
    EXPECT_EQ(detached, atMid->m_nMoves) << "no longer attached";
    EXPECT_EQ(leafBefore + 2, atLeaf->m_nMoves);
    EXPECT_EQ(Vector3(3, 0, 0), leaf->getDerivedPosition());
    atMid->Release();
    root->Release();
}

// Marking skips the entity and child lists of nodes that have none, so
// whether a node has children or an entity must follow every edit: after each
// one, a move of the node marks exactly its children now and tells exactly
// the entity attached now.
TEST(NodeStoreTest, MarkingFollowsChildrenAndEntitiesThroughEdits)
{
    struct Case
    {
        const char* what;
        std::function<void(Node* node, std::vector<Node*>& children, TestEntity*& entity)> edit;
    };
    const std::vector<Case> cases = {
        {"last child detached",
         [](Node*, std::vector<Node*>& children, TestEntity*&) {
             children.back()->detachFromParent();
             children.back()->Release();
             children.pop_back();
         }},
        {"last child detached, then a new one filed",
         [](Node* node, std::vector<Node*>& children, TestEntity*&) {
             children.back()->detachFromParent();
             children.back()->Release();
             children.pop_back();
             children.push_back(node->createChild("again"));
         }},
        {"children destroyed, then a new one filed",
         [](Node* node, std::vector<Node*>& children, TestEntity*&) {
             node->removeAllChildren();
             children.clear();
             children.push_back(node->createChild("later"));
         }},
        {"child moved to another parent and back",
         [](Node* node, std::vector<Node*>& children, TestEntity*&) {
             Node* const other = Node::create(nullptr, "other");
             children.back()->detachFromParent();
             other->addChild(children.back());
             children.back()->detachFromParent();
             node->addChild(children.back());
             other->Release();
         }},
        {"entity attached", [](Node* node, std::vector<Node*>&, TestEntity*& entity) {
             entity = new TestEntity();
             node->attachObject(entity);
         }},
        {"entity attached, then destroyed",
         [](Node* node, std::vector<Node*>&, TestEntity*&) {
             node->attachObject(new TestEntity());
             node->destroyAttachedObject();
         }},
        {"entity replaced", [](Node* node, std::vector<Node*>&, TestEntity*& entity) {
             node->attachObject(new TestEntity());
             entity = new TestEntity();
             node->attachObject(entity);
         }},
    };
    for (const Case& c : cases) {
        Node* const root = Node::create(nullptr, "root");
        Node* const node = root->createChild("node");
        std::vector<Node*> children = {node->createChild("only")};
        TestEntity* entity = nullptr;
        c.edit(node, children, entity);
        node->getWorldMatrix();
        for (Node* const child : children)
            child->getWorldMatrix();
        const int movesBefore = entity ? entity->m_nMoves : 0;
        // Through the node itself and through its parent.
        for (Node* const mover : {node, root}) {
            mover->setPosition(mover->getPosition() + Vector3(1, 0, 0));
            EXPECT_TRUE(node->isTransformDirty()) << c.what;
            for (Node* const child : children) {
                EXPECT_TRUE(child->isTransformDirty()) << c.what;
                EXPECT_TRUE(MatricesNear(child->getWorldMatrix(), ExpectedWorld(child), 1e-4f)) << c.what;
            }
            node->getWorldMatrix();
        }
        if (entity) {
            EXPECT_EQ(movesBefore + 2, entity->m_nMoves) << c.what;
        }
        root->Release();
        EXPECT_EQ(0, TestEntity::s_nAlive) << c.what;
    }
}

// Marking a subtree marks every node and tells the entities in pre-order,
// each once, with plain leaves (marked as they are met) among them.
TEST(NodeStoreTest, MarkingTellsEntitiesInPreOrderAmongPlainLeaves)
{
    struct LoggingEntity : TestEntity
    {
        explicit LoggingEntity(std::vector<const Node*>& log) : m_Log(log) {}
        void notifyMoved() override
        {
            m_Log.push_back(getNode());
            TestEntity::notifyMoved();
        }
        std::vector<const Node*>& m_Log;
    };
    std::vector<const Node*> log;
    Node* const root = Node::create(nullptr, "root");
    Node* const a = root->createChild("a");
    Node* const a1 = a->createChild("a1");
    Node* const a2 = a->createChild("a2");
    Node* const b = root->createChild("b");
    Node* const c = root->createChild("c");
    Node* const c1 = c->createChild("c1");
    Node* const c2 = c->createChild("c2");
    Node* const c3 = c->createChild("c3");
    for (Node* const node : {a, a2, c1, c3})
        node->attachObject(new LoggingEntity(log));
    const std::vector<Node*> all = {root, a, a1, a2, b, c, c1, c2, c3};
    for (Node* const node : all)
        node->getWorldMatrix();
    log.clear();

    root->setPosition(Vector3(1, 0, 0));
    EXPECT_EQ((std::vector<const Node*>{a, a2, c1, c3}), log);
    for (Node* const node : all)
        EXPECT_TRUE(node->isTransformDirty() && node->isMatrixDirty()) << node->getName().c_str();
    log.clear();
    c->setPosition(Vector3(0, 1, 0)); // already marked: no one is told again
    EXPECT_TRUE(log.empty());
    for (Node* const node : all)
        EXPECT_EQ(Vector3(1, node == c || node->getParentNode() == c ? 1.0f : 0.0f, 0), node->getDerivedPosition());
    c->setPosition(Vector3(0, 2, 0));
    EXPECT_EQ((std::vector<const Node*>{c1, c3}), log);
    EXPECT_FALSE(b->isTransformDirty());
    EXPECT_TRUE(c2->isTransformDirty());
    root->Release();
    EXPECT_EQ(0, TestEntity::s_nAlive);
}

// A slot freed by a dying node is handed to the next new node with nothing of
// its previous owner: no children, no entity, visible, marked out of date.
TEST(NodeStoreTest, ASlotComesBackCleanForTheNextNode)
{
    NodeStore& store = NodeStore::Get();
    const u32 nBefore = store.GetSlotsInUse();
    Node* const old = Node::create(nullptr, "old", Vector3(3, 0, 0));
    old->createChild("kid");
    TestEntity* const entity = new TestEntity();
    old->attachObject(entity);
    old->setVisible(false);
    old->getWorldMatrix();
    const NodeStore::Slot slot = old->getStoreSlot();
    store.SetControl(slot, true);
    store.SetTickIdle(slot, true);
    store.ControlClock(slot) = 2.5f;
    EXPECT_EQ(nBefore + 2, store.GetSlotsInUse());
    old->Release();
    EXPECT_EQ(nBefore, store.GetSlotsInUse());

    Node* const fresh = Node::create(nullptr, "fresh", Vector3(0, 7, 0));
    EXPECT_EQ(slot, fresh->getStoreSlot()) << "the lowest free slot is reused first";
    EXPECT_TRUE(store.IsVisible(slot));
    EXPECT_EQ(0u, store.GetChildCount(slot));
    EXPECT_EQ(NodeStore::NO_SLOT, store.GetParent(slot));
    EXPECT_FALSE(store.IsControl(slot));
    EXPECT_FALSE(store.IsTickIdle(slot));
    EXPECT_EQ(0.0f, store.ControlClock(slot));
    EXPECT_TRUE(fresh->isTransformDirty());
    EXPECT_TRUE(fresh->isMatrixDirty());
    EXPECT_EQ(Vector3(0, 7, 0), fresh->getDerivedPosition());
    EXPECT_EQ(Vector3(0, 7, 0), fresh->getWorldMatrix().getTrans());
    fresh->setPosition(Vector3(1, 1, 1)); // no entity of the old node is told
    EXPECT_EQ(0, TestEntity::s_nAlive);
    // A node that stops being a control stops ticking idle with it.
    store.SetControl(slot, true);
    store.SetTickIdle(slot, true);
    store.SetControl(slot, false);
    EXPECT_FALSE(store.IsTickIdle(slot));
    fresh->Release();
}

// Slots freed in any order come back lowest first, so a tree made after
// another died takes them in the order it makes its nodes and its pre-order
// walk runs forward through the store.
TEST(NodeStoreTest, ANewTreeTakesFreedSlotsLowestFirst)
{
    std::vector<Node*> nodes;
    Node* const root = Node::create(nullptr, "root");
    nodes.push_back(root);
    for (int i = 0; i < 6; ++i)
        nodes.push_back(Node::create(nodes[size_t(i) / 2], Utils::String::Format("n%d", i)));
    std::vector<NodeStore::Slot> old;
    for (Node* const node : nodes)
        old.push_back(node->getStoreSlot());
    // Children leave in reverse, then the root takes the rest with it.
    for (size_t i = nodes.size(); i-- > 4;) {
        nodes[i]->detachFromParent();
        nodes[i]->Release();
    }
    root->Release();

    std::sort(old.begin(), old.end());
    Node* const again = Node::create(nullptr, "again");
    std::vector<NodeStore::Slot> fresh = {again->getStoreSlot()};
    Node* parent = again;
    for (size_t i = 1; i < old.size(); ++i) {
        parent = parent->createChild(Utils::String::Format("c%d", int(i)));
        fresh.push_back(parent->getStoreSlot());
    }
    EXPECT_EQ(old, fresh);
    again->Release();
}

// Marking and bringing up to date walk with stacks of their own: a chain far
// deeper than the call stack would take is marked from its root and read at
// its end.
TEST(NodeStoreTest, ADeepChainIsMarkedAndReadWithoutDeepCalls)
{
    const int DEPTH = 50000;
    std::vector<Node*> chain{Node::create(nullptr, "0")};
    for (int i = 1; i < DEPTH; ++i)
        chain.push_back(Node::create(chain.back(), "c", Vector3(1, 0, 0)));
    EXPECT_EQ(Vector3(float(DEPTH - 1), 0, 0), chain.back()->getDerivedPosition());
    chain.front()->setPosition(Vector3(0, 2, 0));
    EXPECT_TRUE(chain.back()->isTransformDirty());
    EXPECT_EQ(Vector3(float(DEPTH - 1), 2, 0), chain.back()->getWorldMatrix().getTrans());
    // Destroyed from the end, so that no release reaches down the chain.
    for (int i = DEPTH - 1; i > 0; --i) {
        chain[i]->detachFromParent();
        chain[i]->Release();
    }
    chain.front()->Release();
}

// A walker's subtree is taken again only after the trees change shape.
TEST(NodeStoreTest, SubtreeRunsFollowShapeChangesOnly)
{
    NodeStore& store = NodeStore::Get();
    Node* const root = Node::create(nullptr, "root");
    Node* const b = root->createChild("b");
    Node* const a = root->createChild("a");
    Node* const b1 = b->createChild("b1");
    NodeStore::Subtree subtree;
    Node* added = nullptr;
    struct Case
    {
        const char* what;
        std::function<void()> change;
        std::vector<Node* const*> order; // read after the change
    };
    const Case cases[] = {
        {"first", [] {}, {&root, &a, &b, &b1}},
        {"a move", [&] { b->setPosition(Vector3(1, 0, 0)); }, {&root, &a, &b, &b1}},
        {"a rename", [&] { a->setName("c"); }, {&root, &b, &b1, &a}},
        {"a new node", [&] { added = b1->createChild("x"); }, {&root, &b, &b1, &added, &a}},
        {"a hidden node", [&] { b->setVisible(false); }, {&root, &b, &b1, &added, &a}},
        {"a removal", [&] { b->detachFromParent(); }, {&root, &a}},
        {"a reattachment", [&] { root->addChild(b); }, {&root, &b, &b1, &added, &a}},
    };
    for (const Case& c : cases) {
        c.change();
        std::vector<NodeStore::Slot> expected;
        for (Node* const* node : c.order)
            expected.push_back((*node)->getStoreSlot());
        EXPECT_EQ(expected, store.GetSubtree(root->getStoreSlot(), subtree)) << c.what;
    }
    // Another root of the same walker, then this one again.
    std::vector<NodeStore::Slot> ofB{b->getStoreSlot(), b1->getStoreSlot(), added->getStoreSlot()};
    EXPECT_EQ(ofB, store.GetSubtree(b->getStoreSlot(), subtree));
    EXPECT_EQ(5u, store.GetSubtree(root->getStoreSlot(), subtree).size());
    root->Release();
}

// Children that come and go one by one move their parents' child ranges
// about the pool, and parents that die leave their ranges behind: holes that
// are compacted away. The ranges keep their order throughout.
TEST(NodeStoreTest, ChildRangesKeepTheirOrderThroughGrowthAndCompaction)
{
    NodeStore& store = NodeStore::Get();
    std::vector<Node*> parents;
    for (int p = 0; p < 64; ++p)
        parents.push_back(Node::create(nullptr, Utils::String::Format("p%d", p)));
    std::mt19937 rng(5);
    for (int round = 0; round < 4; ++round) {
        for (int k = 0; k < 96; ++k)
            for (Node* parent : parents)
                parent->createChild(Utils::String::Format("k%03d", int(rng() % 1000)));
        for (Node* parent : parents) {
            // Half of the children go.
            std::vector<Node*> children(parent->getChildNodes().begin(), parent->getChildNodes().end());
            for (size_t i = 0; i < children.size(); i += 2) {
                children[i]->detachFromParent();
                children[i]->Release();
            }
        }
        for (Node* parent : parents) {
            ExpectSlotMatchesNode(parent, "round " + std::to_string(round));
            for (Node* child : parent->getChildNodes())
                EXPECT_EQ(parent->getStoreSlot(), store.GetParent(child->getStoreSlot()));
        }
        for (size_t p = round % 2; p < parents.size(); p += 2) {
            parents[p]->Release();
            parents[p] = Node::create(nullptr, Utils::String::Format("q%zu", p));
        }
    }
    for (Node* parent : parents)
        parent->Release();
}

// A tree made parents first is walked by slot number, whatever the names'
// order; one whose slots do not ascend down the tree (a subtree filed under a
// node made after it, a freed slot taken by a new node deep in the tree) is
// still walked parents first, each slot once.
TEST(NodeStoreTest, TheMatrixWalkGoesInStorageOrderParentsFirst)
{
    Node* const root = Node::create(nullptr, "root");
    std::vector<Node*> made{root};
    // Names that sort against the order of making: z9 before z10 is not name order.
    for (int i = 1; i < 40; ++i)
        made.push_back(Node::create(made[size_t(i - 1) / 3], Utils::String::Format("z%d", 40 - i)));
    NodeStore::StorageOrder order;
    std::vector<NodeStore::Slot> walked = WalkAndCheck(root, order, "made parents first");
    std::vector<NodeStore::Slot> sorted = walked;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, walked) << "storage order";
    ExpectWalkCoversParentsFirst(root, walked, "made parents first");

    struct Case
    {
        const char* what;
        std::function<void()> edit;
    };
    Node* late = nullptr;
    const Case cases[] = {
        {"an early subtree filed under a node made later",
         [&] {
             late = root->createChild("late");
             made[1]->detachFromParent();
             late->addChild(made[1]);
         }},
        {"a freed slot taken deep in the tree",
         [&] {
             made[2]->detachFromParent();
             made[2]->Release();
             Node* const deep = made.back()->createChild("deep");
             EXPECT_LT(deep->getStoreSlot(), made.back()->getStoreSlot());
             deep->createChild("deeper");
         }},
        {"the late node and its early subtree filed under the deepest node",
         [&] {
             late->detachFromParent();
             made.back()->addChild(late);
         }},
        {"a subtree taken out", [&] { made[3]->detachFromParent(); }},
        {"the subtree filed again", [&] { root->addChild(made[3]); }},
    };
    for (const Case& c : cases) {
        c.edit();
        ExpectWalkCoversParentsFirst(root, WalkAndCheck(root, order, c.what), c.what);
    }
    // Another root for the same walker, then the first again.
    ExpectWalkCoversParentsFirst(made[3], WalkAndCheck(made[3], order, "another root"), "another root");
    ExpectWalkCoversParentsFirst(root, WalkAndCheck(root, order, "the first root again"), "the first root again");
    root->Release();
}

// The walk keeps the lazy rule: it rebuilds exactly the matrices of moved
// nodes and their subtrees, and a move made by a visit shows where the walk
// reads next.
TEST(NodeStoreTest, TheMatrixWalkRebuildsOnlyWhatMoved)
{
    NodeStore& store = NodeStore::Get();
    Node* const root = Node::create(nullptr, "root");
    Node* const a = root->createChild("a", Vector3(1, 0, 0));
    Node* const a1 = a->createChild("a1", Vector3(0, 1, 0));
    Node* const b = root->createChild("b", Vector3(0, 0, 1));
    Node* const b1 = b->createChild("b1", Vector3(2, 0, 0));
    NodeStore::StorageOrder order;
    WalkAndCheck(root, order, "first");

    // A local value written behind the store's back is not picked up by a
    // node left unmarked: the walk did not rebuild it.
    store.Local(b1->getStoreSlot()).position = Vector3(9, 9, 9);
    a->setPosition(Vector3(3, 0, 0));
    for (Node* const node : {a, a1})
        EXPECT_TRUE(node->isMatrixDirty());
    for (Node* const node : {root, b, b1})
        EXPECT_FALSE(node->isMatrixDirty());
    Math::Matrix4 seenB1, seenA1;
    store.WalkWorldMatrices(root->getStoreSlot(), order, [&](NodeStore::Slot slot, const Math::Matrix4& world) {
        if (slot == b1->getStoreSlot())
            seenB1 = world;
        if (slot == a1->getStoreSlot())
            seenA1 = world;
    });
    EXPECT_EQ(Vector3(2, 0, 1), seenB1.getTrans()) << "an unmarked node keeps its matrix";
    EXPECT_EQ(Vector3(3, 1, 0), seenA1.getTrans());
    b1->setPosition(Vector3(9, 9, 9)); // marked now: the same value shows
    EXPECT_EQ(Vector3(9, 9, 10), b1->getWorldMatrix().getTrans());

    // A visit that moves a node not yet reached hands out its new matrix.
    store.WalkWorldMatrices(root->getStoreSlot(), order, [&](NodeStore::Slot slot, const Math::Matrix4& world) {
        if (slot == root->getStoreSlot())
            b->setPosition(Vector3(0, 0, 5));
        if (slot == b1->getStoreSlot())
            seenB1 = world;
    });
    EXPECT_EQ(Vector3(9, 9, 14), seenB1.getTrans());
    root->Release();
}

// A walker's runs are taken again after a change of shape under its root and
// only then: trees elsewhere, and the tree above the root, change freely. Each
// walk, taken again or not, covers exactly the subtree.
TEST(NodeStoreTest, AWalkersRunsAreTakenAgainOnlyAfterItsOwnSubtreeChanges)
{
    NodeStore& store = NodeStore::Get();
    Node* const top = Node::create(nullptr, "top");
    Node* const mid = top->createChild("mid", Vector3(1, 0, 0));
    Node* const a = mid->createChild("a", Vector3(0, 1, 0));
    Node* const a1 = a->createChild("a1", Vector3(0, 0, 1));
    Node* const b = mid->createChild("b", Vector3(2, 0, 0));
    Node* const other = Node::create(nullptr, "other", Vector3(5, 0, 0));
    NodeStore::StorageOrder order;
    NodeStore::Subtree subtree;
    Node* deep = nullptr;
    struct Case
    {
        const char* what;
        std::function<void()> change;
        bool bTakenAgain;
    };
    const Case cases[] = {
        {"no change", [] {}, false},
        {"a move under the root", [&] { a->setPosition(Vector3(0, 3, 0)); }, false},
        {"a node made and dropped in another tree",
         [&] {
             Node* const x = Node::create(other, "x");
             x->detachFromParent();
             x->Release();
         },
         false},
        {"a node kept in another tree", [&] { other->createChild("y"); }, false},
        {"a sibling of the root", [&] { top->createChild("sibling"); }, false},
        {"the root moved to another tree",
         [&] {
             mid->detachFromParent();
             other->addChild(mid);
         },
         false},
        {"a node made deep under the root", [&] { deep = a1->createChild("deep"); }, true},
        {"a deep rename", [&] { deep->setName("renamed"); }, true},
        {"a deep node moved to another tree",
         [&] {
             a1->detachFromParent();
             other->addChild(a1);
         },
         true},
        {"a deep node moved back",
         [&] {
             a1->detachFromParent();
             a->addChild(a1);
         },
         true},
        {"a deep node destroyed", [&] { deep->detachFromParent(); deep->Release(); }, true},
        {"a hidden node", [&] { b->setVisible(false); }, false},
    };
    WalkAndCheck(mid, order, "first");
    for (const Case& c : cases) {
        const u32 before = order.GetTimesTaken();
        c.change();
        ExpectWalkCoversParentsFirst(mid, WalkAndCheck(mid, order, c.what), c.what);
        EXPECT_EQ(before + (c.bTakenAgain ? 1u : 0u), order.GetTimesTaken()) << c.what;
        std::vector<NodeStore::Slot> expected;
        PreOrder(mid, expected);
        EXPECT_EQ(expected, store.GetSubtree(mid->getStoreSlot(), subtree)) << c.what;
    }
    other->Release();
    top->Release();
}

// The derived values and the world matrix as the math types' own products
// make them from the parent's, bit for bit: whichever path rebuilt a node, a
// reader gets these numbers.
void ExpectExactTransform(Node* node, const std::string& step)
{
    Quaternion orientation = node->getOrientation();
    Vector3 scale = node->getScale();
    Vector3 position = node->getPosition();
    if (Node* const parent = node->getParentNode()) {
        const Quaternion up = parent->getDerivedOrientation();
        const Vector3 upScale = parent->getDerivedScale();
        orientation = up * orientation;
        scale = upScale * scale;
        position = up * (upScale * position) + parent->getDerivedPosition();
    }
    EXPECT_EQ(orientation, node->getDerivedOrientation()) << step << ": " << node->getName().c_str();
    EXPECT_EQ(scale, node->getDerivedScale()) << step << ": " << node->getName().c_str();
    EXPECT_EQ(position, node->getDerivedPosition()) << step << ": " << node->getName().c_str();
    Math::Matrix4 world;
    world.makeTransform(position, scale, orientation);
    EXPECT_EQ(world, node->getWorldMatrix()) << step << ": " << node->getName().c_str();
}

// Seventy nodes of random transforms, four children a parent, made parents first.
std::vector<Node*> MakeRandomTree(std::mt19937& random)
{
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<Node*> made;
    for (int i = 0; i < 70; ++i) {
        Quaternion turn(unit(random), unit(random), unit(random), unit(random));
        turn.normalise();
        const float s = 1.0f + 0.5f * unit(random);
        made.push_back(Node::create(i == 0 ? nullptr : made[size_t(i - 1) / 4], Utils::String::Format("n%02d", i),
                                    Vector3(unit(random), unit(random), unit(random)), turn,
                                    Vector3(s, 1.0f + 0.25f * unit(random), s)));
    }
    return made;
}

// The update pass rebuilds, in storage order, exactly the marked matrices of
// its subtree (eight slots pass at once where none is marked), each one as a
// read through its node builds it; other trees stay marked.
TEST(NodeStoreTest, TheUpdatePassBuildsExactlyTheMarkedMatricesOfItsSubtree)
{
    NodeStore& store = NodeStore::Get();
    std::mt19937 random(86);
    std::uniform_int_distribution<size_t> pick(1, 69); // the root moved would leave nothing unmarked
    const std::vector<Node*> made = MakeRandomTree(random);
    Node* const root = made.front();
    Node* const outside = Node::create(nullptr, "outside");
    NodeStore::StorageOrder order;
    store.UpdateWorldMatrices(root->getStoreSlot(), order);
    for (Node* node : made)
        ASSERT_FALSE(node->isMatrixDirty()) << node->getName().c_str();

    for (int round = 0; round < 12; ++round) {
        const std::string step = "round " + std::to_string(round);
        for (int m = 0; m < 1 + round % 4; ++m) {
            Node* const node = made[pick(random)];
            node->setPosition(node->getPosition() + Vector3(0.25f, -0.5f, 0.125f));
        }
        outside->setPosition(Vector3(float(round), 0, 0));
        // A local value written behind the store's back on an unmarked leaf:
        // its matrix stays as it was unless the pass rebuilds it.
        Node* const unmarked = *std::find_if(made.rbegin(), made.rend(), [](Node* n) { return !n->isMatrixDirty(); });
        const Math::Matrix4 kept = store.WorldMatrix(unmarked->getStoreSlot());
        const Vector3 truePosition = unmarked->getPosition();
        store.Local(unmarked->getStoreSlot()).position = truePosition + Vector3(9, 9, 9);

        store.UpdateWorldMatrices(root->getStoreSlot(), order);
        EXPECT_EQ(kept, store.WorldMatrix(unmarked->getStoreSlot())) << step;
        store.Local(unmarked->getStoreSlot()).position = truePosition;
        EXPECT_TRUE(outside->isMatrixDirty()) << step;
        for (Node* node : made) {
            EXPECT_FALSE(node->isMatrixDirty()) << step << ": " << node->getName().c_str();
            ExpectExactTransform(node, step);
        }
    }
    outside->Release();
    root->Release();
}

// The pass for walks that stop at hidden nodes leaves a hidden subtree
// marked, however deep, and builds it once it shows again.
TEST(NodeStoreTest, TheVisiblePassLeavesHiddenSubtreesMarked)
{
    NodeStore& store = NodeStore::Get();
    std::mt19937 random(8686);
    const std::vector<Node*> made = MakeRandomTree(random);
    Node* const root = made.front();
    Node* const hidden = made[2];     // children n09 to n12, grandchildren n37 to n52
    Node* const shownUnder = made[9]; // visible itself, below the hidden node
    hidden->setVisible(false);
    NodeStore::StorageOrder order;
    const auto below = [&](Node* node) { return IsBelow(node, hidden); };

    struct Case
    {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"first pass", [] {}},
        {"the whole tree moved", [&] { root->setPosition(Vector3(1, 2, 3)); }},
        {"a node below the hidden one moved", [&] { shownUnder->setPosition(Vector3(0, 1, 0)); }},
        {"the hidden node shown", [&] { hidden->setVisible(true); }},
        {"the root hidden and moved", [&] { root->setVisible(false); root->setPosition(Vector3(3, 2, 1)); }},
    };
    for (const Case& c : cases) {
        c.change();
        store.UpdateVisibleWorldMatrices(root->getStoreSlot(), order);
        for (Node* node : made) {
            const bool bReached = root->isVisible() && (hidden->isVisible() || !below(node));
            if (bReached)
                EXPECT_FALSE(node->isMatrixDirty()) << c.what << ": " << node->getName().c_str();
            else
                EXPECT_TRUE(node->isMatrixDirty()) << c.what << ": " << node->getName().c_str();
        }
    }
    root->setVisible(true);
    for (Node* node : made)
        ExpectExactTransform(node, "read after the passes");
    root->Release();
}

// A walker whose root died meets a new node in the same slot: its runs are
// those of the new node's subtree, not the old one's.
TEST(NodeStoreTest, ARootsSlotTakenByANewNodeIsWalkedAsTheNewSubtree)
{
    NodeStore& store = NodeStore::Get();
    Node* const root = Node::create(nullptr, "root");
    root->createChild("old1")->createChild("old2");
    const NodeStore::Slot slot = root->getStoreSlot();
    NodeStore::StorageOrder order;
    NodeStore::Subtree subtree;
    EXPECT_EQ(3u, WalkAndCheck(root, order, "old").size());
    EXPECT_EQ(3u, store.GetSubtree(slot, subtree).size());
    root->Release();
    // Freed slots go out lowest first: new nodes until one lands in the old root's slot.
    std::vector<Node*> made;
    while (made.empty() || made.back()->getStoreSlot() != slot) {
        made.push_back(Node::create(nullptr, Utils::String::Format("new%zu", made.size())));
        ASSERT_LT(made.size(), 100000u);
    }
    Node* const reborn = made.back();
    EXPECT_EQ(std::vector<NodeStore::Slot>{slot}, WalkAndCheck(reborn, order, "new, alone"));
    EXPECT_EQ(std::vector<NodeStore::Slot>{slot}, store.GetSubtree(slot, subtree));
    Node* const child = reborn->createChild("child", Vector3(0, 2, 0));
    ExpectWalkCoversParentsFirst(reborn, WalkAndCheck(reborn, order, "new, with a child"), "new, with a child");
    EXPECT_EQ((std::vector<NodeStore::Slot>{slot, child->getStoreSlot()}), store.GetSubtree(slot, subtree));
    for (Node* node : made)
        node->Release();
}

} // namespace
