// LINK: Box2DDrv box2d::box2d
// 500 dynamic boxes falling onto a static ground, stepped 600 times: the engine
// side builds and steps them through the physics device, the floor builds and
// steps the same world with Box2D directly. The ratio is the device's overhead
// (wrappers, the contact listener, the cached transforms refreshed after every step).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <memory>

#include "BenchRatio.h"
#include "Tier0/Platform/util_HeapTuning.h"

#include "Box2DDrv/phys_Box2DPhysicsDriver.h"
#include "Engine/Physics/phys_RigidShape.h"

namespace {

const int kBoxes = 500;
const int kColumns = 25;
const int kSteps = 600;
const float kStep = 1.0f / 60.0f;
const float kGravity = -9.8f;
const float kHalfSize = 0.5f;
const float kGroundHalfWidth = 40.0f;

// Box i of the stack: columns 1.2 apart, rows stacked from y = 1.
b2Vec2 BoxPosition(int i)
{
    return b2Vec2(1.2f * float(i % kColumns - kColumns / 2), 1.0f + 1.2f * float(i / kColumns));
}

void BM_DeviceBoxes(benchmark::State& state)
{
    const Phys::Box2DShape ground(-kGroundHalfWidth, -1.0f, kGroundHalfWidth, 0.0f);
    const Phys::Box2DShape box(-kHalfSize, -kHalfSize, kHalfSize, kHalfSize);
    Box2d::Box2DPhysicsDriver driver;
    for (auto _ : state) {
        Phys::WorldDesc desc;
        desc.gravity = Math::Vector3(0.0f, kGravity, 0.0f);
        driver.Initialize(desc);
        driver.CreateStaticBody(&ground, false, Math::Vector3::ZERO, Math::Quaternion::IDENTITY);
        for (int i = 0; i < kBoxes; ++i) {
            const b2Vec2 p = BoxPosition(i);
            driver.CreateBody(&box, Math::Vector3(p.x, p.y, 0.0f), Math::Quaternion::IDENTITY, 1.0f);
        }
        for (int step = 0; step < kSteps; ++step)
            driver.Update(kStep);
        benchmark::DoNotOptimize(driver.GetWorld()->GetBodyList()->GetPosition());
        driver.DestroyAllBodies();
        driver.Shutdown();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSteps);
}

// The same outline the device hands the library for a box record.
b2PolygonShape MakeBox(float fLeft, float fBottom, float fRight, float fTop)
{
    const b2Vec2 corners[4] = {b2Vec2(fLeft, fBottom), b2Vec2(fRight, fBottom), b2Vec2(fRight, fTop),
                               b2Vec2(fLeft, fTop)};
    b2PolygonShape shape;
    shape.Set(corners, 4);
    return shape;
}

void BM_RawBox2DBoxes(benchmark::State& state)
{
    const b2PolygonShape groundShape = MakeBox(-kGroundHalfWidth, -1.0f, kGroundHalfWidth, 0.0f);
    const b2PolygonShape boxShape = MakeBox(-kHalfSize, -kHalfSize, kHalfSize, kHalfSize);
    for (auto _ : state) {
        // On the heap, as the device keeps it: the world holds its 100 KB step stack inline.
        std::unique_ptr<b2World> pWorld(new b2World(b2Vec2(0.0f, kGravity)));
        b2World& world = *pWorld;
        world.SetContinuousPhysics(true);

        b2BodyDef groundDef;
        b2FixtureDef groundFixture;
        groundFixture.shape = &groundShape;
        groundFixture.density = 1.0f;
        world.CreateBody(&groundDef)->CreateFixture(&groundFixture);

        b2FixtureDef boxFixture;
        boxFixture.shape = &boxShape;
        boxFixture.density = 1.0f;
        for (int i = 0; i < kBoxes; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = BoxPosition(i);
            b2Body* const pBody = world.CreateBody(&def);
            pBody->CreateFixture(&boxFixture);
            // The device states the mass it was asked for.
            b2MassData mass;
            pBody->GetMassData(&mass);
            mass.mass = 1.0f;
            pBody->SetMassData(&mass);
        }
        for (int step = 0; step < kSteps; ++step)
            world.Step(kStep, 1, 1);
        benchmark::DoNotOptimize(world.GetBodyList()->GetPosition());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSteps);
}

// Repeated, so the ratio can be read beside its spread on a busy machine.
BENCHMARK(BM_DeviceBoxes)->Unit(benchmark::kMillisecond)->MinTime(Bench::MinSeconds(1.0))->Repetitions(Bench::Repeats(5));
BENCHMARK(BM_RawBox2DBoxes)->Unit(benchmark::kMillisecond)->MinTime(Bench::MinSeconds(1.0))->Repetitions(Bench::Repeats(5));

} // namespace

int main(int argc, char** argv)
{
    // Both sides run with the heap settings the engine starts with, so neither
    // pays the kernel for the solver's per-step arrays.
    Utils::KeepFreedHeapMemory();
    return Bench::RunWithRatios(argc, argv, {{"physics device / raw Box2D", "BM_DeviceBoxes", "BM_RawBox2DBoxes"}});
}
