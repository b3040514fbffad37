// LINK: Engine
// World transforms of a 10,000-node tree in which 1% of the nodes move each
// frame, then a drawing walk that reads every world matrix. The engine side
// moves scene nodes (which mark the moved subtrees) and walks the tree's
// world matrices through their contiguous store in storage order, parents
// first, as a renderer that needs no more than matrices would; the fair floor keeps
// the same tree in flat arrays with the same lazy rule (mark the subtree,
// recompute where marked, parents first) and walks the arrays in order. A
// second engine side walks the node objects as the engine's per-frame node
// walks take them (skeletons, models, the scene's queue, map layers): each
// node handed with its world matrix, through the store in storage order. A
// third reads every matrix through its node object in the tree's own order,
// which shows what a walk bound to that order pays (no ratio). A second floor
// recomputes every matrix eagerly from flat arrays, which compares designs
// rather than overhead. The store's walk and the walk through the node
// objects are each timed against the lazy flat arrays in interleaved blocks
// of frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "BenchRatio.h"
#include "FlatTransform.h"
#include "InterleavedPair.h"
#include "Engine/Scene/core_Node.h"
#include "Tier0/Math/math_Matrix4.h"

namespace {

const int kNodes = 10000;
const int kBranching = 8;             // node i hangs under (i - 1) / 8: five levels
const int kMovesPerFrame = kNodes / 100;

using Bench::LocalTransform;

int ParentOf(int i)
{
    return i == 0 ? -1 : (i - 1) / kBranching;
}

std::vector<LocalTransform> MakeTransforms()
{
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<LocalTransform> transforms(kNodes);
    for (LocalTransform& t : transforms) {
        t.position = Math::Vector3(unit(rng), unit(rng), unit(rng));
        Math::Quaternion q(unit(rng), unit(rng), unit(rng), unit(rng));
        t.orientation = q.normalise();
        const float s = 1.0f + 0.1f * unit(rng);
        t.scale = Math::Vector3(s, s, s);
    }
    return transforms;
}

// The same nodes move in both programs, frame after frame.
std::vector<int> MakeMoves(int frames)
{
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> pick(0, kNodes - 1);
    std::vector<int> moves(size_t(frames) * kMovesPerFrame);
    for (int& m : moves)
        m = pick(rng);
    return moves;
}

const int kMoveFrames = 64;

// A drawing walk over the node objects in the tree's order: every world
// matrix read through its node, parents before children.
void WalkNodes(Core::Node* node)
{
    benchmark::DoNotOptimize(node->getWorldMatrix().m[0][3]);
    for (Core::Node* const child : node->getChildNodes())
        WalkNodes(child);
}

// The engine's tree: kNodes scene nodes, node i under node ParentOf(i).
class NodeTree
{
public:
    NodeTree() : m_Nodes(kNodes)
    {
        const std::vector<LocalTransform> transforms = MakeTransforms();
        for (int i = 0; i < kNodes; ++i) {
            Core::Node* parent = i == 0 ? nullptr : m_Nodes[ParentOf(i)];
            m_Nodes[i] = Core::Node::create(parent, Utils::String::Format("n%d", i), transforms[i].position,
                                            transforms[i].orientation, transforms[i].scale);
        }
        for (Core::Node* node : m_Nodes)
            node->getWorldMatrix();
    }
    ~NodeTree() { m_Nodes[0]->Release(); }

    void MoveFrame(const int* frameMoves, const Math::Vector3& step)
    {
        for (int m = 0; m < kMovesPerFrame; ++m) {
            Core::Node* node = m_Nodes[frameMoves[m]];
            node->setPosition(node->getPosition() + step);
        }
    }
    Core::Node* Root() const { return m_Nodes[0]; }

private:
    std::vector<Core::Node*> m_Nodes;
};

// One frame of the engine side: the frame's moves, then the walk through the store.
void NodeStoreFrame(NodeTree& tree, Core::NodeStore::StorageOrder& order, const int* frameMoves)
{
    const Math::Vector3 step(0.01f, 0.0f, -0.01f);
    tree.MoveFrame(frameMoves, step);
    Core::NodeStore::Get().WalkWorldMatrices(
        tree.Root()->getStoreSlot(), order,
        [](Core::NodeStore::Slot, const Math::Matrix4& world) { benchmark::DoNotOptimize(world.m[0][3]); });
}

void BM_NodeLazyWorldMatrices(benchmark::State& state)
{
    NodeTree tree;
    Core::NodeStore::StorageOrder order;
    const std::vector<int> moves = MakeMoves(kMoveFrames);
    size_t frame = 0;
    for (auto _ : state)
        NodeStoreFrame(tree, order, &moves[(frame++ % kMoveFrames) * kMovesPerFrame]);
    state.SetItemsProcessed(int64_t(state.iterations()) * kNodes);
}
BENCHMARK(BM_NodeLazyWorldMatrices);

// One frame of the walk through the node objects: the frame's moves, then
// every node object with its world matrix, built first where out of date.
void NodeObjectsFrame(NodeTree& tree, Core::NodeStore::StorageOrder& order, const int* frameMoves)
{
    const Math::Vector3 step(0.01f, 0.0f, -0.01f);
    tree.MoveFrame(frameMoves, step);
    Core::NodeStore& store = Core::NodeStore::Get();
    store.WalkWorldMatrices(tree.Root()->getStoreSlot(), order,
                            [&store](Core::NodeStore::Slot slot, const Math::Matrix4& world) {
                                benchmark::DoNotOptimize(store.GetNode(slot));
                                benchmark::DoNotOptimize(world.m[0][3]);
                            });
}

void BM_NodeObjectsWalk(benchmark::State& state)
{
    NodeTree tree;
    Core::NodeStore::StorageOrder order;
    const std::vector<int> moves = MakeMoves(kMoveFrames);
    size_t frame = 0;
    for (auto _ : state)
        NodeObjectsFrame(tree, order, &moves[(frame++ % kMoveFrames) * kMovesPerFrame]);
    state.SetItemsProcessed(int64_t(state.iterations()) * kNodes);
}
BENCHMARK(BM_NodeObjectsWalk);

void BM_NodeObjectsTreeOrderWalk(benchmark::State& state)
{
    NodeTree tree;
    const std::vector<int> moves = MakeMoves(kMoveFrames);
    const Math::Vector3 step(0.01f, 0.0f, -0.01f);
    size_t frame = 0;
    for (auto _ : state) {
        tree.MoveFrame(&moves[(frame++ % kMoveFrames) * kMovesPerFrame], step);
        WalkNodes(tree.Root());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNodes);
}
BENCHMARK(BM_NodeObjectsTreeOrderWalk);

// Floor: every derived transform and world matrix recomputed each frame, parents
// first, from flat arrays, with the same composition rule as the nodes.
void BM_EagerWorldMatrices(benchmark::State& state)
{
    std::vector<LocalTransform> locals = MakeTransforms();
    std::vector<LocalTransform> derived(kNodes);
    std::vector<Math::Matrix4> world(kNodes);
    const std::vector<int> moves = MakeMoves(kMoveFrames);
    const Math::Vector3 step(0.01f, 0.0f, -0.01f);
    size_t frame = 0;
    for (auto _ : state) {
        const int* frameMoves = &moves[(frame++ % kMoveFrames) * kMovesPerFrame];
        for (int m = 0; m < kMovesPerFrame; ++m)
            locals[frameMoves[m]].position += step;
        for (int i = 0; i < kNodes; ++i) {
            const LocalTransform& local = locals[i];
            LocalTransform& d = derived[i];
            const int parent = ParentOf(i);
            if (parent < 0) {
                d = local;
            } else {
                const LocalTransform& p = derived[parent];
                Bench::ComposeDerived(p, local, d);
            }
            world[i].makeTransform(d.position, d.scale, d.orientation);
        }
        benchmark::DoNotOptimize(world.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNodes);
}
BENCHMARK(BM_EagerWorldMatrices);

// Floor: the same tree and lazy rule on flat arrays indexed by node number.
class FlatLazyTree
{
public:
    explicit FlatLazyTree(const std::vector<LocalTransform>& locals)
        : m_Locals(locals), m_Derived(kNodes), m_World(kNodes), m_TransformDirty(kNodes, 1), m_MatrixDirty(kNodes, 1)
    {
        // Children of i are the contiguous run 8i+1 ... 8i+8.
        for (int i = 0; i < kNodes; ++i) {
            m_FirstChild.push_back(std::min(kNodes, i * kBranching + 1));
            m_EndChild.push_back(std::min(kNodes, i * kBranching + 1 + kBranching));
        }
    }

    void Move(int i, const Math::Vector3& step)
    {
        m_Locals[i].position += step;
        MarkDirty(i);
    }

    const Math::Matrix4& WorldMatrix(int i)
    {
        if (m_MatrixDirty[i]) {
            UpdateDerived(i);
            const LocalTransform& d = m_Derived[i];
            m_World[i].makeTransform(d.position, d.scale, d.orientation);
            m_MatrixDirty[i] = 0;
        }
        return m_World[i];
    }

private:
    void MarkDirty(int i)
    {
        if (m_TransformDirty[i])
            return;
        m_TransformDirty[i] = 1;
        m_MatrixDirty[i] = 1;
        for (int c = m_FirstChild[i]; c < m_EndChild[i]; ++c)
            MarkDirty(c);
    }

    void UpdateDerived(int i)
    {
        if (!m_TransformDirty[i])
            return;
        const LocalTransform& local = m_Locals[i];
        LocalTransform& d = m_Derived[i];
        const int parent = ParentOf(i);
        if (parent < 0) {
            d = local;
        } else {
            UpdateDerived(parent);
            const LocalTransform& p = m_Derived[parent];
            Bench::ComposeDerived(p, local, d);
        }
        m_TransformDirty[i] = 0;
    }

    std::vector<LocalTransform> m_Locals;
    std::vector<LocalTransform> m_Derived;
    std::vector<Math::Matrix4> m_World;
    std::vector<unsigned char> m_TransformDirty;
    std::vector<unsigned char> m_MatrixDirty;
    std::vector<int> m_FirstChild;
    std::vector<int> m_EndChild;
};

void FlatLazyFrame(FlatLazyTree& tree, const int* frameMoves)
{
    const Math::Vector3 step(0.01f, 0.0f, -0.01f);
    for (int m = 0; m < kMovesPerFrame; ++m)
        tree.Move(frameMoves[m], step);
    // Node numbers run parents first, as the tree walk does.
    for (int i = 0; i < kNodes; ++i)
        benchmark::DoNotOptimize(tree.WorldMatrix(i).m[0][3]);
}

void BM_FlatLazyWorldMatrices(benchmark::State& state)
{
    FlatLazyTree tree(MakeTransforms());
    for (int i = 0; i < kNodes; ++i)
        tree.WorldMatrix(i);
    const std::vector<int> moves = MakeMoves(kMoveFrames);
    size_t frame = 0;
    for (auto _ : state)
        FlatLazyFrame(tree, &moves[(frame++ % kMoveFrames) * kMovesPerFrame]);
    state.SetItemsProcessed(int64_t(state.iterations()) * kNodes);
}
BENCHMARK(BM_FlatLazyWorldMatrices);

// An engine frame beside the lazy flat arrays in interleaved blocks: both
// trees live side by side and move the same nodes frame after frame.
void RunLazyPair(benchmark::State& state, const char* name,
                 void (*engineFrame)(NodeTree&, Core::NodeStore::StorageOrder&, const int*))
{
    NodeTree nodes;
    Core::NodeStore::StorageOrder order;
    FlatLazyTree flat(MakeTransforms());
    for (int i = 0; i < kNodes; ++i)
        flat.WorldMatrix(i);
    const std::vector<int> moves = MakeMoves(kMoveFrames);
    const Bench::PairSide engine([&](int frame) {
        engineFrame(nodes, order, &moves[size_t(frame % kMoveFrames) * kMovesPerFrame]);
    });
    const Bench::PairSide floor([&](int frame) {
        FlatLazyFrame(flat, &moves[size_t(frame % kMoveFrames) * kMovesPerFrame]);
    });
    Bench::RunPair(state, name, engine, floor);
}

void BM_NodeWalkPair(benchmark::State& state)
{
    RunLazyPair(state, "lazy nodes / lazy flat arrays", NodeStoreFrame);
}
BENCHMARK(BM_NodeWalkPair)->Iterations(Bench::Rounds(1000))->Unit(benchmark::kMicrosecond);

void BM_NodeObjectsPair(benchmark::State& state)
{
    RunLazyPair(state, "lazy nodes, walked through the node objects / lazy flat arrays", NodeObjectsFrame);
}
BENCHMARK(BM_NodeObjectsPair)->Iterations(Bench::Rounds(1000))->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return Bench::RunWithRatios(
        argc, argv,
        {{"lazy nodes / lazy flat arrays, one after the other", "BM_NodeLazyWorldMatrices", "BM_FlatLazyWorldMatrices"},
         {"lazy nodes, walked through the node objects / lazy flat arrays, one after the other",
          "BM_NodeObjectsWalk", "BM_FlatLazyWorldMatrices"},
         {"lazy nodes / eager flat arrays", "BM_NodeLazyWorldMatrices", "BM_EagerWorldMatrices"}});
}
