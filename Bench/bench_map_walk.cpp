// LINK: Engine
// The scene's own use of the node store's world-matrix walk: a tiled map of 5
// layers of 200 quads whose camera moves every frame, so each layer's scroll
// puts its whole subtree out of date. The map's frame walks each layer in
// storage order before its draw, whose reads (the sort's derived position, the
// view test's world box, the world matrix) then find every matrix built; no
// 2D pipeline here, the reads stand in for the draw. The fair floor keeps the
// same layers in flat arrays and recomputes every quad from its layer's moved
// root with the nodes' composition rule, then makes the same reads. A second
// pair runs the same map frame without the walk (each read builds its
// matrix), which shows what the walk saves. Both pairs are timed in
// interleaved blocks of frames; the map's frames count their heap allocations.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchRatio.h"
#include "FlatTransform.h"
#include "CountingAllocator.h"
#include "InterleavedPair.h"
#include "Engine/Level/core_OrthoTiledLayer.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/core_Node.h"
#include "Tier0/Math/math_AxisAlignedBox.h"
#include "Tier0/Math/math_Matrix4.h"

namespace {

const int kLayers = 5;
const int kQuadsPerLayer = 200;
const Math::Vector2 kScroll(1.0f, 0.5f);

using Bench::LocalTransform;

class QuadBox : public Core::Entity2D
{
public:
    QuadBox() : m_Box(0.0f, 0.0f, 0.0f, 16.0f, 16.0f, 0.0f) {}
    const Math::AABB& getBoundingBox() override { return m_Box; }
    void setColor(const Math::ColourValue&) override {}

private:
    Math::AABB m_Box;
};

Math::Vector2 ParallaxOf(int layer)
{
    return Math::Vector2(0.2f * float(layer), 0.1f * float(layer));
}

Math::Vector3 QuadPosition(int layer, int quad)
{
    return Math::Vector3(float((quad * 37 + layer * 11) % 960), float((quad * 53 + layer * 7) % 320), 0.0f);
}

class ScrolledMap
{
public:
    ScrolledMap() : m_pMap(Core::TiledMap::Create())
    {
        for (int l = 0; l < kLayers; ++l) {
            Core::OrthoTiledLayer* const layer = Core::OrthoTiledLayer::Create(Utils::String::Format("layer%d", l));
            layer->setParallaxRatio(ParallaxOf(l));
            for (int q = 0; q < kQuadsPerLayer; ++q) {
                Core::Node* const node = Core::Node::create(nullptr, Utils::String::Format("q%d", q), QuadPosition(l, q));
                node->attachObject(new QuadBox());
                layer->AttachNode(node);
            }
            m_pMap->AddLayer(layer, Core::TiledMap::APPEND);
            m_Layers.push_back(layer);
        }
    }
    ~ScrolledMap() { m_pMap->Release(); }

    // The map's frame: scroll, walk and (here empty) submit, layer by layer.
    void WalkedFrame()
    {
        Core::Camera* const camera = m_pMap->getCamera();
        camera->setPosition(camera->getPosition() + Math::Vector3(kScroll.x, kScroll.y, 0.0f));
        m_pMap->Render();
        Read();
    }
    // The same frame with no walk: the reads build each matrix one at a time.
    void LazyFrame()
    {
        for (Core::OrthoTiledLayer* const layer : m_Layers)
            layer->Scroll(kScroll);
        Read();
    }

private:
    void Read()
    {
        for (Core::OrthoTiledLayer* const layer : m_Layers) {
            const Core::Node::ChildList& quads = layer->getRootNode()->getChildNodes();
            for (Core::Node* const node : quads)
                benchmark::DoNotOptimize(node->getDerivedPosition().y);
            for (Core::Node* const node : quads) {
                Core::Entity* const entity = node->getAttachedObject();
                benchmark::DoNotOptimize(entity->getWorldBoundingBox());
                benchmark::DoNotOptimize(entity->getWorldMatrix().m[0][3]);
            }
        }
    }

    Core::TiledMap* m_pMap;
    std::vector<Core::OrthoTiledLayer*> m_Layers; // held by the map
};

// Floor: the same layers in flat arrays, every quad recomputed each frame from
// its layer's moved root with the nodes' composition rule, then the same reads.
class FlatScrolledMap
{
public:
    FlatScrolledMap() : m_Roots(kLayers), m_Locals(kLayers * kQuadsPerLayer), m_Derived(m_Locals.size()),
                        m_World(m_Locals.size()), m_Boxes(m_Locals.size())
    {
        for (LocalTransform& root : m_Roots)
            root = LocalTransform{Math::Vector3::ZERO, Math::Quaternion::IDENTITY, Math::Vector3::UNIT_SCALE};
        for (int l = 0; l < kLayers; ++l)
            for (int q = 0; q < kQuadsPerLayer; ++q)
                m_Locals[size_t(l * kQuadsPerLayer + q)] =
                    LocalTransform{QuadPosition(l, q), Math::Quaternion::IDENTITY, Math::Vector3::UNIT_SCALE};
    }

    void Frame()
    {
        const Math::AABB local(0.0f, 0.0f, 0.0f, 16.0f, 16.0f, 0.0f);
        for (int l = 0; l < kLayers; ++l) {
            LocalTransform& p = m_Roots[size_t(l)];
            const Math::Vector2 ratio = ParallaxOf(l);
            p.position.x += kScroll.x * ratio.x;
            p.position.y += kScroll.y * ratio.y;
            const size_t first = size_t(l * kQuadsPerLayer);
            for (size_t i = first; i < first + kQuadsPerLayer; ++i) {
                const LocalTransform& q = m_Locals[i];
                LocalTransform& d = m_Derived[i];
                Bench::ComposeDerived(p, q, d);
                m_World[i].makeTransform(d.position, d.scale, d.orientation);
            }
            for (size_t i = first; i < first + kQuadsPerLayer; ++i)
                benchmark::DoNotOptimize(m_Derived[i].position.y);
            for (size_t i = first; i < first + kQuadsPerLayer; ++i) {
                m_Boxes[i] = local;
                m_Boxes[i].transformAffine(m_World[i]);
                benchmark::DoNotOptimize(m_Boxes[i]);
                benchmark::DoNotOptimize(m_World[i].m[0][3]);
            }
        }
    }

private:
    std::vector<LocalTransform> m_Roots;
    std::vector<LocalTransform> m_Locals;
    std::vector<LocalTransform> m_Derived;
    std::vector<Math::Matrix4> m_World;
    std::vector<Math::AABB> m_Boxes;
};

void BM_ScrolledMapPair(benchmark::State& state)
{
    ScrolledMap map;
    FlatScrolledMap flat;
    Bench::PairOptions options;
    options.allocationCount = Bench::AllocationCount;
    Bench::RunPair(state, "scrolled map layers walked / flat arrays", Bench::PairSide([&](int) { map.WalkedFrame(); }),
                   Bench::PairSide([&](int) { flat.Frame(); }), options);
}
BENCHMARK(BM_ScrolledMapPair)->Iterations(Bench::Rounds(1000))->Unit(benchmark::kMicrosecond);

// What the walk saves the map: the same frame read lazily, both sides engine.
void BM_ScrolledMapWalkPair(benchmark::State& state)
{
    ScrolledMap walked, lazy;
    Bench::RunPair(state, "scrolled map layers walked / read lazily",
                   Bench::PairSide([&](int) { walked.WalkedFrame(); }), Bench::PairSide([&](int) { lazy.LazyFrame(); }));
}
BENCHMARK(BM_ScrolledMapWalkPair)->Iterations(Bench::Rounds(1000))->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return Bench::RunWithRatios(argc, argv);
}
