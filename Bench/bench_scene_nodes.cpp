// LINK: Engine
// World transforms of a 10,000-node tree in which 1% of the nodes move each
// frame: the scene nodes mark moved subtrees and recompute world matrices only
// where marked, beside the floor of recomputing every world matrix eagerly with
// the math library from flat arrays. The ratio is what lazy marking buys.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Engine/Scene/core_Node.h"
#include "Tier0/Math/math_Matrix4.h"

namespace {

const int kNodes = 10000;
const int kBranching = 8;             // node i hangs under (i - 1) / 8: five levels
const int kMovesPerFrame = kNodes / 100;

struct LocalTransform
{
    Math::Vector3 position;
    Math::Quaternion orientation;
    Math::Vector3 scale;
};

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

void BM_NodeLazyWorldMatrices(benchmark::State& state)
{
    const std::vector<LocalTransform> transforms = MakeTransforms();
    std::vector<Core::Node*> nodes(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        Core::Node* parent = i == 0 ? nullptr : nodes[ParentOf(i)];
        nodes[i] = Core::Node::create(parent, Utils::String::Format("n%d", i), transforms[i].position,
                                      transforms[i].orientation, transforms[i].scale);
    }
    for (Core::Node* node : nodes)
        node->getWorldMatrix();
    const std::vector<int> moves = MakeMoves(kMoveFrames);
    const Math::Vector3 step(0.01f, 0.0f, -0.01f);
    size_t frame = 0;
    for (auto _ : state) {
        const int* frameMoves = &moves[(frame++ % kMoveFrames) * kMovesPerFrame];
        for (int m = 0; m < kMovesPerFrame; ++m) {
            Core::Node* node = nodes[frameMoves[m]];
            node->setPosition(node->getPosition() + step);
        }
        // A drawing walk reads every world matrix.
        for (Core::Node* node : nodes)
            benchmark::DoNotOptimize(node->getWorldMatrix().m[0][3]);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNodes);
    nodes[0]->Release();
}
BENCHMARK(BM_NodeLazyWorldMatrices);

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
                d.orientation = p.orientation * local.orientation;
                d.scale = p.scale * local.scale;
                d.position = p.orientation * (p.scale * local.position) + p.position;
            }
            world[i].makeTransform(d.position, d.scale, d.orientation);
        }
        benchmark::DoNotOptimize(world.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNodes);
}
BENCHMARK(BM_EagerWorldMatrices);

} // namespace

BENCHMARK_MAIN();
