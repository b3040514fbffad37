// LINK: Engine Box2DDrv
// 500 falling boxes made by collider and rigid-body components, stepped 600
// times through the engine's physics step (device step, then every awake body
// copied into its node), beside the same bodies made on the device directly
// and copied into their nodes by a plain loop over a vector. The ratio is the
// cost of the components' bookkeeping and the synchronisation's body map.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "BenchRatio.h"
#include "Box2DDrv/phys_Box2DPhysicsDriver.h"
#include "Engine/Physics/core_ColliderBox2D.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Physics/core_RigidBody.h"
#include "Engine/Physics/phys_RigidShape.h"
#include "Tier0/Platform/util_HeapTuning.h"

namespace {

const int kBoxes = 500;
const int kColumns = 25;
const int kSteps = 600;
const float kStep = 1.0f / 60.0f;
const float kGravity = -9.8f;

Math::Vector3 BoxPosition(int i)
{
    return Math::Vector3(1.2f * float(i % kColumns - kColumns / 2), 1.0f + 1.2f * float(i / kColumns), 0.0f);
}

void StartWorld(Box2d::Box2DPhysicsDriver& driver)
{
    Phys::WorldDesc desc;
    desc.gravity = Math::Vector3(0.0f, kGravity, 0.0f);
    driver.Initialize(desc);
    const Phys::Box2DShape ground(-40.0f, -1.0f, 40.0f, 0.0f);
    driver.CreateStaticBody(&ground, false, Math::Vector3::ZERO, Math::Quaternion::IDENTITY);
}

void BM_ComponentBoxes(benchmark::State& state)
{
    Box2d::Box2DPhysicsDriver driver;
    Core::Root::getInstance()->pPhysicsDevice = &driver;
    for (auto _ : state) {
        StartWorld(driver);
        Core::Node* const root = Core::Node::create(nullptr, "level");
        for (int i = 0; i < kBoxes; ++i) {
            Core::Node* const node = root->createChild(Utils::String::Format("box%d", i), BoxPosition(i));
            Core::ColliderBox2D* const collider = Core::ColliderBox2D::Create();
            collider->setSize(Utils::Dim<float>(1.0f, 1.0f));
            node->addComponent(collider);
            node->addComponent(Core::RigidBody::Create());
        }
        root->initialize();
        for (int step = 0; step < kSteps; ++step)
            Core::Director::StepPhysics(kStep);
        benchmark::DoNotOptimize(root->getChild("box0")->getPosition());
        root->Release();
        driver.DestroyAllBodies(); // the ground
        driver.Shutdown();
    }
    Core::Root::getInstance()->pPhysicsDevice = nullptr;
    state.SetItemsProcessed(int64_t(state.iterations()) * kSteps);
}

void BM_DeviceBoxesCopiedByHand(benchmark::State& state)
{
    Box2d::Box2DPhysicsDriver driver;
    const Phys::Box2DShape box(-0.5f, -0.5f, 0.5f, 0.5f);
    for (auto _ : state) {
        StartWorld(driver);
        Core::Node* const root = Core::Node::create(nullptr, "level");
        std::vector<std::pair<Phys::RigidBody2D*, Core::Node*>> pairs;
        for (int i = 0; i < kBoxes; ++i) {
            Core::Node* const node = root->createChild(Utils::String::Format("box%d", i), BoxPosition(i));
            pairs.emplace_back(driver.CreateBody(&box, BoxPosition(i), Math::Quaternion::IDENTITY, 1.0f), node);
        }
        Math::Vector3 position;
        Math::Quaternion orientation;
        for (int step = 0; step < kSteps; ++step) {
            driver.Update(kStep);
            for (const auto& pair : pairs) {
                if (!pair.first->IsAwake())
                    continue;
                pair.first->GetTransform(position, orientation);
                pair.second->setPosition(position);
                pair.second->setOrientation(orientation);
            }
        }
        benchmark::DoNotOptimize(root->getChild("box0")->getPosition());
        root->Release();
        driver.DestroyAllBodies();
        driver.Shutdown();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSteps);
}

BENCHMARK(BM_ComponentBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceBoxesCopiedByHand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The heap settings the engine root starts with.
    Utils::KeepFreedHeapMemory();
    return Bench::RunWithRatios(
        argc, argv, {{"physics components / bodies copied by hand", "BM_ComponentBoxes", "BM_DeviceBoxesCopiedByHand"}});
}
