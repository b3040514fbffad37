// LINK: Engine GLRenderDeviceES TestSupport Engine::SDL2 Engine::EGL
// A tiled map of 5 layers x 200 colour quads on a 1136 x 640 headless surface,
// rendered frame after frame while the camera scrolls: every layer follows
// the camera by its parallax ratio, then its content is collected from the
// node tree, sorted by y and drawn through the 2D pipeline. The floor draws
// the same quads through the same pipeline from one flat array kept in the
// order the sort gives (a careful hand-written level: the layers move, the
// order inside a layer never changes), moving the five layer nodes itself.
//
// The isometric layer's Submit with 50, 200 and 500 objects on a grid (cull,
// back-to-front order by the front relation, draw) beside the same objects
// drawn in an order computed once. The layer's ordering alone is also timed
// at 200 and 2,000 objects on random layouts of the same density, and its
// growth printed beside what n log n and n^2 would give: from the fastest
// pass of each size, and from blocks of both sizes timed in turn, in time and
// in user instructions retired.
// glFinish ends every frame on both sides; each pair is timed in interleaved
// blocks of frames and the engine side's allocations per warm frame counted.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "CountingAllocator.h"
#include "InstructionCounter.h"
#include "Engine2DScene.h"
#include "Floor2D.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_IsoObject.h"
#include "Engine/Level/core_IsoTiledLayer.h"
#include "Engine/Level/core_OrthoTiledLayer.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Visual2D/core_ColorQuad.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"

namespace {

const int WIDTH = 1136;
const int HEIGHT = 640;
const int LAYERS = 5;
const int PER_LAYER = 200;

struct Device
{
    Device()
    {
        headless = Bench::StartHeadless2D(WIDTH, HEIGHT);
        if (!headless->IsReady())
            return;
        device = headless->GetDevice();
        Vfs::FileSystem::getInstance()->Mount(new Vfs::LpkPackage(Utils::String(Bench::ContentArchive())));
        pipeline = Core::RenderPipeline2D::getInstance();
        pipeline->Initialize();
        ok = pipeline->GetDefaultPrefab() != nullptr;
    }
    GLRd::HeadlessDevice* headless = nullptr;
    Rd::RenderDevice* device = nullptr;
    Core::RenderPipeline2D* pipeline = nullptr;
    bool ok = false;
};

Device& GetDevice()
{
    static Device s_Device;
    return s_Device;
}

Core::GameObject* QuadObject(const std::string& name, float x, float y, float size)
{
    Core::GameObject* const object = Core::GameObject::create(name.c_str());
    object->attachObject(Core::ColorQuad::create(Math::ColourValue(0.2f, 0.6f, 0.9f, 1.0f), size, size));
    object->setPosition(Math::Vector3(x, y, 0.0f));
    return object;
}

// The map, and the floor's flat array of the same quads in sorted order.
struct MapScene
{
    MapScene()
    {
        map = Core::TiledMap::Create();
        map->getCamera()->setAspectRatio(float(WIDTH) / float(HEIGHT));
        map->getCamera()->setOrthoHeight(float(HEIGHT));
        map->getCamera()->setNearPlane(0.1f);
        map->getCamera()->setFarPlane(100.0f);
        for (int l = 0; l < LAYERS; ++l) {
            Core::OrthoTiledLayer* const layer = Core::OrthoTiledLayer::Create(("layer" + std::to_string(l)).c_str());
            layer->setParallaxRatio(Math::Vector2(0.2f * float(l), 0.1f * float(l)));
            layer->SetSortMode(Core::RenderPipeline2D::SORT_Y_DESCENDING);
            for (int i = 0; i < PER_LAYER; ++i) {
                Core::GameObject* const object = QuadObject("q" + std::to_string(i), float((i * 37 + l * 11) % (WIDTH * 2)),
                                                            float((i * 53 + l * 7) % HEIGHT), 16.0f);
                layer->AttachNode(object);
            }
            map->AddLayer(layer, Core::TiledMap::APPEND);
            // The floor's order: y descending within each layer, layers in list order.
            std::vector<Core::Node*> nodes(layer->getRootNode()->getChildNodes().begin(),
                                           layer->getRootNode()->getChildNodes().end());
            std::stable_sort(nodes.begin(), nodes.end(), [](Core::Node* a, Core::Node* b) {
                return a->getPosition().y > b->getPosition().y;
            });
            for (Core::Node* node : nodes)
            {
                floorQuads.push_back(dynamic_cast<Core::Entity2D*>(node->getAttachedObject()));
                floorNodes.push_back(node);
            }
            floorLayers.push_back(layer->getRootNode());
            floorRatios.push_back(layer->getParallaxRatio());
        }
    }
    Core::TiledMap* map = nullptr;
    std::vector<Core::Entity2D*> floorQuads;
    std::vector<Core::Node*> floorNodes; // the quads' nodes, for the floor's own culling
    std::vector<Core::Node*> floorLayers;
    std::vector<Math::Vector2> floorRatios;
};

MapScene& GetMapScene()
{
    static MapScene s_Scene;
    return s_Scene;
}

void BeginFrame(Device& device, Core::Camera* camera)
{
    device.device->BeginFrame();
    device.device->Clear(Rd::CLEAR_COLOUR);
    device.pipeline->BeginFrame();
    device.pipeline->SetCamera(camera, Math::Vector2(float(WIDTH), float(HEIGHT)));
}

void EndFrame(Device& device)
{
    device.pipeline->EndFrame();
    glFinish();
}

Math::Vector3 CameraAt(int frame)
{
    return Math::Vector3(float(frame % 600), float((frame / 3) % 100), 10.0f);
}

// Fastest measured time, microseconds, of the iso layer's ordering alone, by size.
std::map<int, double> g_OrderingTimes;

double Now()
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Bench::PairOptions CountingOptions()
{
    Bench::PairOptions options;
    options.allocationCount = Bench::AllocationCount;
    return options;
}

void MapFrame(Device& device, MapScene& scene, int frame)
{
    scene.map->getCamera()->setPosition(CameraAt(frame));
    BeginFrame(device, scene.map->getCamera());
    scene.map->Render();
    EndFrame(device);
}

Math::Vector3 g_LastFloorCamera;

void FloorFrame(Device& device, MapScene& scene, int frame)
{
    Core::Camera* const camera = scene.map->getCamera();
    camera->setPosition(CameraAt(frame));
    const Math::Vector3 delta = camera->getPosition() - g_LastFloorCamera;
    g_LastFloorCamera = camera->getPosition();
    for (size_t l = 0; l < scene.floorLayers.size(); ++l) {
        Math::Vector3 position = scene.floorLayers[l]->getPosition();
        position.x += delta.x * scene.floorRatios[l].x;
        position.y += delta.y * scene.floorRatios[l].y;
        scene.floorLayers[l]->setPosition(position);
    }
    BeginFrame(device, camera);
    // Culled as the pipeline culls what it collects: quads wholly outside the view are skipped.
    const float* const view = device.pipeline->GetViewRect();
    for (size_t i = 0; i < scene.floorQuads.size(); ++i) {
        const Math::Vector3& at = scene.floorNodes[i]->getDerivedPosition();
        if (at.x + 16.0f > view[0] && at.x < view[2] && at.y + 16.0f > view[1] && at.y < view[3])
            device.pipeline->DrawEntity(scene.floorQuads[i]);
    }
    EndFrame(device);
}

// Both sides scroll the same layer nodes: the floor's moves are undone after
// each of its blocks, so the map goes on from where it left them.
void BM_TiledMap(benchmark::State& state)
{
    Device& device = GetDevice();
    if (!device.ok) {
        state.SkipWithError("no headless GL or no 2D shaders");
        return;
    }
    MapScene& scene = GetMapScene();
    std::vector<Math::Vector3> mapPositions(scene.floorLayers.size());
    const Bench::PairSide map([&](int frame) { MapFrame(device, scene, frame); });
    const Bench::PairSide flat([&](int frame) { FloorFrame(device, scene, frame); },
                               [&] {
                                   for (size_t l = 0; l < scene.floorLayers.size(); ++l)
                                       mapPositions[l] = scene.floorLayers[l]->getPosition();
                               },
                               [&] {
                                   for (size_t l = 0; l < scene.floorLayers.size(); ++l)
                                       scene.floorLayers[l]->setPosition(mapPositions[l]);
                               });
    Bench::RunPair(state, "tiled map / flat array, both drawn through the 2D pipeline", map, flat, CountingOptions());
}

// An isometric layer with count objects of 1 x 1 to 2 x 2 cells on a 40 x 40 grid.
struct IsoScene
{
    explicit IsoScene(int count)
    {
        layer = Core::IsoTiledLayer::Create("iso", "", Utils::Dim<int>(40, 40), Utils::Dim<int>(32, 16));
        for (int i = 0; i < count; ++i) {
            const Utils::Point<int> at((i * 7) % 40 - 20, (i * 13) % 40 - 20);
            const Math::Vector2 world = layer->GridToWorld(at);
            Core::GameObject* const body = QuadObject("o" + std::to_string(i), world.x, world.y, 12.0f);
            layer->getRootNode()->addChild(body);
            body->AddRef();
            Core::IsoObject* const object =
                Core::IsoObject::Create(body, at, Utils::Dim<int>(1 + i % 2, 1 + (i / 2) % 2));
            body->Release();
            layer->AddObject(object);
            object->Release();
        }
        // The floor's order, computed once as the layer computes it each frame.
        const float everywhere[4] = {-1e6f, -1e6f, 1e6f, 1e6f};
        layer->CollectDrawList(everywhere);
        layer->OrderDrawList();
        for (Core::IsoObject* object : layer->getDrawList())
            order.push_back(object->getNode());
        camera = Bench::PixelCamera(WIDTH, HEIGHT);
        camera->setPosition(Math::Vector3(-float(WIDTH) / 2, -float(HEIGHT) / 2, 10.0f));
    }
    Core::IsoTiledLayer* layer = nullptr;
    Core::Camera* camera = nullptr;
    std::vector<Core::Node*> order;
};

IsoScene& GetIsoScene(int count)
{
    static std::map<int, IsoScene*> s_Scenes;
    IsoScene*& scene = s_Scenes[count];
    if (!scene)
        scene = new IsoScene(count);
    return *scene;
}

template <int COUNT> void BM_Iso(benchmark::State& state)
{
    Device& device = GetDevice();
    if (!device.ok) {
        state.SkipWithError("no headless GL or no 2D shaders");
        return;
    }
    IsoScene& scene = GetIsoScene(COUNT);
    const Bench::PairSide layer([&](int) {
        BeginFrame(device, scene.camera);
        scene.layer->Submit();
        EndFrame(device);
    });
    const Bench::PairSide fixed([&](int) {
        BeginFrame(device, scene.camera);
        for (Core::Node* node : scene.order)
            device.pipeline->DrawChildren(node, 0);
        EndFrame(device);
    });
    Bench::RunPair(state,
                   "iso layer " + std::to_string(COUNT) + " objects / fixed order, both drawn through the 2D pipeline",
                   layer, fixed, CountingOptions());
}

// An isometric layer of count objects of 1 x 1 to 2 x 2 cells at random
// places, one object to every three cells of a square grid, with no drawing:
// for the ordering's growth.
struct IsoOrderingScene
{
    explicit IsoOrderingScene(int count)
    {
        const int side = int(std::ceil(std::sqrt(3.0 * count)));
        layer = Core::IsoTiledLayer::Create("iso", "", Utils::Dim<int>(side, side), Utils::Dim<int>(32, 16));
        std::mt19937 rng(77);
        std::uniform_int_distribution<int> cell(-side / 2, side / 2), size(1, 2);
        for (int i = 0; i < count; ++i) {
            const Utils::Point<int> at(cell(rng), cell(rng));
            const Math::Vector2 world = layer->GridToWorld(at);
            Core::GameObject* const body = QuadObject("o" + std::to_string(i), world.x, world.y, 12.0f);
            layer->getRootNode()->addChild(body);
            body->AddRef();
            Core::IsoObject* const object = Core::IsoObject::Create(body, at, Utils::Dim<int>(size(rng), size(rng)));
            body->Release();
            layer->AddObject(object);
            object->Release();
        }
    }
    Core::IsoTiledLayer* layer = nullptr;
};

// Collected once, and ordered once so that every timed pass orders an order.
// Kept to the end, held by a static pointer.
template <int COUNT> IsoOrderingScene& GetIsoOrderingScene()
{
    static IsoOrderingScene* const s_pScene = [] {
        IsoOrderingScene* const scene = new IsoOrderingScene(COUNT);
        const float everywhere[4] = {-1e6f, -1e6f, 1e6f, 1e6f};
        scene->layer->CollectDrawList(everywhere);
        scene->layer->OrderDrawList();
        return scene;
    }();
    return *s_pScene;
}

double NLogNGrowth()
{
    return 2000.0 * std::log(2000.0) / (200.0 * std::log(200.0));
}

// The layer's ordering of its draw list alone (collected once; each pass
// orders the previous pass's order again). No floor: this is the part whose
// growth the ordering decides.
template <int COUNT> void BM_IsoOrdering(benchmark::State& state)
{
    IsoOrderingScene& scene = GetIsoOrderingScene<COUNT>();
    double& fastest = g_OrderingTimes[COUNT];
    const unsigned long long before = Bench::AllocationCount();
    for (auto _ : state) {
        const double fStart = Now();
        scene.layer->OrderDrawList();
        const double elapsed = Now() - fStart;
        fastest = fastest == 0.0 ? elapsed : std::min(fastest, elapsed);
        benchmark::DoNotOptimize(scene.layer->getDrawList().data());
    }
    const double allocations = double(Bench::AllocationCount() - before) / double(std::max<int64_t>(1, state.iterations()));
    Bench::SetCount("iso ordering only, fastest us (" + std::to_string(COUNT) + " objects)", fastest);
    Bench::SetCount("iso ordering only, allocations a pass (" + std::to_string(COUNT) + " objects)", allocations);
    const double small = g_OrderingTimes[200], large = g_OrderingTimes[2000];
    if (small > 0.0 && large > 0.0) {
        Bench::SetCount("iso ordering growth 200 -> 2000 objects", large / small);
        Bench::SetCount("iso ordering growth 200 -> 2000 objects if n log n", NLogNGrowth());
        Bench::SetCount("iso ordering growth 200 -> 2000 objects if n^2", 100.0);
    }
}

// One block of passes of the ordering: seconds and user instructions a pass.
struct OrderingBlock
{
    double seconds = 0.0;
    double instructions = 0.0;
};

OrderingBlock TimeOrderingBlock(IsoOrderingScene& scene, int passes, const Bench::InstructionCounter& counter)
{
    const uint64_t nBefore = counter.Read();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < passes; ++i) {
        scene.layer->OrderDrawList();
        benchmark::DoNotOptimize(scene.layer->getDrawList().data());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    OrderingBlock block;
    block.seconds = elapsed.count() / passes;
    block.instructions = double(counter.Read() - nBefore) / passes;
    return block;
}

// The ordering's growth from 200 to 2,000 objects, measured so that a busy
// stretch of a shared machine moves both sizes instead of one: every
// iteration is a round of a block of passes at each size (about a
// millisecond each, the size that goes first changing every round), giving
// one ratio of the time a pass; the median of the rounds is the growth. The
// user instructions a pass give the growth of the work itself, apart from
// the caches.
void BM_IsoOrderingGrowth(benchmark::State& state)
{
    IsoOrderingScene& small = GetIsoOrderingScene<200>();
    IsoOrderingScene& large = GetIsoOrderingScene<2000>();
    const int SMALL_PASSES = 100, LARGE_PASSES = 10;
    const Bench::InstructionCounter counter;
    for (int warm = 0; warm < 3; ++warm) {
        TimeOrderingBlock(small, SMALL_PASSES, counter);
        TimeOrderingBlock(large, LARGE_PASSES, counter);
    }
    std::vector<double> ratios, smallTimes, largeTimes, smallInstructions, largeInstructions;
    for (std::vector<double>* figures : {&ratios, &smallTimes, &largeTimes, &smallInstructions, &largeInstructions})
        figures->reserve(size_t(state.max_iterations));
    bool smallFirst = true;
    const unsigned long long before = Bench::AllocationCount();
    for (auto _ : state) {
        OrderingBlock smallBlock, largeBlock;
        if (smallFirst) {
            smallBlock = TimeOrderingBlock(small, SMALL_PASSES, counter);
            largeBlock = TimeOrderingBlock(large, LARGE_PASSES, counter);
        } else {
            largeBlock = TimeOrderingBlock(large, LARGE_PASSES, counter);
            smallBlock = TimeOrderingBlock(small, SMALL_PASSES, counter);
        }
        smallFirst = !smallFirst;
        ratios.push_back(largeBlock.seconds / smallBlock.seconds);
        smallTimes.push_back(smallBlock.seconds);
        largeTimes.push_back(largeBlock.seconds);
        smallInstructions.push_back(smallBlock.instructions);
        largeInstructions.push_back(largeBlock.instructions);
    }
    const double passes = double(std::max<int64_t>(1, state.iterations())) * (SMALL_PASSES + LARGE_PASSES);
    const double allocations = double(Bench::AllocationCount() - before) / passes;
    const std::string growth = "iso ordering growth 200 -> 2000 objects";
    Bench::SetCount(growth + ", median of interleaved blocks", Bench::Median(ratios));
    Bench::SetCount(growth + ", interleaved blocks' lower quartile", Bench::Quantile(ratios, 0.25));
    Bench::SetCount(growth + ", interleaved blocks' upper quartile", Bench::Quantile(ratios, 0.75));
    Bench::SetCount(growth + ", interleaved blocks' lowest", Bench::Quantile(ratios, 0.0));
    Bench::SetCount(growth + ", interleaved blocks' highest", Bench::Quantile(ratios, 1.0));
    Bench::SetCount("iso ordering interleaved rounds", double(ratios.size()));
    Bench::SetCount("iso ordering only, median us a pass in interleaved blocks (200 objects)",
                    Bench::Median(smallTimes) * 1e6);
    Bench::SetCount("iso ordering only, median us a pass in interleaved blocks (2000 objects)",
                    Bench::Median(largeTimes) * 1e6);
    Bench::SetCount("iso ordering only, allocations a pass in interleaved blocks", allocations);
    // A counter that opened but counts nothing is as good as none.
    const double smallCount = Bench::Median(smallInstructions), largeCount = Bench::Median(largeInstructions);
    const bool counted = counter.IsAvailable() && smallCount > 0.0 && largeCount > 0.0;
    const double unavailable = std::numeric_limits<double>::quiet_NaN();
    Bench::SetCount("iso ordering only, user instructions a pass (200 objects)", counted ? smallCount : unavailable);
    Bench::SetCount("iso ordering only, user instructions a pass (2000 objects)", counted ? largeCount : unavailable);
    Bench::SetCount(growth + " in user instructions", counted ? largeCount / smallCount : unavailable);
    Bench::SetCount(growth + " if n log n", NLogNGrowth());
    Bench::SetCount(growth + " if n^2", 100.0);
    state.counters["growth"] = Bench::Median(ratios);
}

BENCHMARK(BM_TiledMap)->Iterations(Bench::Rounds(60))->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Iso, 50)->Iterations(Bench::Rounds(100))->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Iso, 200)->Iterations(Bench::Rounds(100))->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Iso, 500)->Iterations(Bench::Rounds(100))->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_IsoOrdering, 200)->Unit(benchmark::kMicrosecond)->MinTime(Bench::MinSeconds(0.2));
BENCHMARK_TEMPLATE(BM_IsoOrdering, 2000)->Unit(benchmark::kMicrosecond)->MinTime(Bench::MinSeconds(0.2));
BENCHMARK(BM_IsoOrderingGrowth)->Iterations(Bench::Rounds(200))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const int result = Bench::RunWithRatios(argc, argv);
    Core::RenderPipeline2D::getInstance()->Shutdown();
    return result;
}
