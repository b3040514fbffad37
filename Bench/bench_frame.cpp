// LINK: Engine Box2DDrv
// A steady scene run frame after frame the way the engine root runs it: 200
// nodes carrying sprite stand-ins, 50 actors (each with a state machine and a
// cycling tween on its node, half following the contacts of a body standing in
// a sensor gate), 100 dynamic boxes at rest on a ground, then the render walk and the light
// collection. The counting allocator counts the heap allocations of the
// frames after warm-up and prints "allocations per frame = <n>"; the frame
// time is in the table. No floor: what is measured is the count.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "BenchRatio.h"
#include "CountingAllocator.h"
#include "Box2DDrv/phys_Box2DPhysicsDriver.h"
#include "Engine/Actor/core_Actor.h"
#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Physics/core_ColliderBox2D.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Physics/core_RigidBody.h"
#include "Engine/Physics/phys_BodyUsage.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Engine/Physics/phys_RigidShape.h"
#include "Engine/Scene/Tweens/core_MoveToAnim.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_SceneManager.h"
#include "Engine/Scene/core_TickableMgr.h"
#include "Tier0/Platform/util_HeapTuning.h"
#include "Tier0/Utils/util_String.h"

namespace {

const int kSprites = 200;
const int kActors = 50;
const int kBodies = 100;
const int kColumns = 20;
const float kFrame = 1.0f / 60.0f;
const int kWarmFrames = 600; // ten seconds: the boxes come to rest, every cache reaches its size

// Stands in for a sprite: a quad-sized box and a colour.
class SpriteStandIn : public Core::Entity2D
{
public:
    SpriteStandIn() : m_Box(-8.0f, -8.0f, 0.0f, 8.0f, 8.0f, 0.0f) {}
    const Math::AABB& getBoundingBox() override { return m_Box; }
    void setColor(const Math::ColourValue& colour) override { m_Colour = colour; }

private:
    Math::AABB m_Box;
};

// A patrolling creature: one looping state whose update counts, and, when
// given a body, a contact callback that counts touches.
class Patroller : public Core::Actor
{
public:
    Patroller()
    {
        addState("Patrol", new AState(nullptr, callback(&Patroller::onPatrol), 1.5f));
        changeState("Patrol");
    }
    void onPatrol(float) { ++m_nUpdates; }
    void onContact(Phys::PhysicsBody*, void*, bool bEnded) { m_nTouches += bEnded ? -1 : 1; }
    void follow(Phys::RigidBody2D* body) { setContactCallback(body, callback(&Patroller::onContact)); }

    unsigned m_nUpdates = 0;
    int m_nTouches = 0;

protected:
    ~Patroller() override = default;
};

struct SteadyScene
{
    SteadyScene()
    {
        Phys::WorldDesc desc;
        desc.gravity = Math::Vector3(0.0f, -9.8f, 0.0f);
        driver.Initialize(desc);
        Core::Root::getInstance()->pPhysicsDevice = &driver;
        const Phys::Box2DShape ground(-40.0f, -1.0f, 40.0f, 0.0f);
        driver.CreateStaticBody(&ground, false, Math::Vector3::ZERO, Math::Quaternion::IDENTITY);

        scene = Core::SceneManager::create();
        Core::Node* const root = scene->getRootNode();

        // Sprites in 20 groups of 10, the first 50 carrying a patrolling actor.
        std::vector<Core::Node*> sprites;
        for (int g = 0; g < kSprites / 10; ++g) {
            Core::Node* const group = root->createChild(Utils::String::Format("group%02d", g),
                                                        Math::Vector3(float(g) * 50.0f, 100.0f, 0.0f));
            for (int i = 0; i < 10; ++i) {
                Core::Node* const node =
                    group->createChild(Utils::String::Format("sprite%d", i), Math::Vector3(float(i) * 4.0f, 0.0f, 0.0f));
                node->attachObject(new SpriteStandIn());
                sprites.push_back(node);
            }
        }

        // Boxes in rows on the ground.
        for (int i = 0; i < kBodies; ++i) {
            const Math::Vector3 position(1.2f * float(i % kColumns - kColumns / 2), 0.5f + 1.05f * float(i / kColumns),
                                         0.0f);
            Core::Node* const node = root->createChild(Utils::String::Format("box%03d", i), position);
            Core::ColliderBox2D* const collider = Core::ColliderBox2D::Create();
            collider->setSize(Utils::Dim<float>(1.0f, 1.0f));
            node->addComponent(collider);
            node->addComponent(Core::RigidBody::Create());
        }
        // Sensor gates, each with a hand-driven runner standing in it, away from the boxes.
        std::vector<Core::ColliderBox2D*> runners;
        for (int i = 0; i < kActors / 2; ++i) {
            const Math::Vector3 position(100.0f + 4.0f * float(i), 5.0f, 0.0f);
            Core::Node* const gate = root->createChild(Utils::String::Format("gate%02d", i), position);
            Core::ColliderBox2D* const sensor = Core::ColliderBox2D::Create();
            sensor->setSize(Utils::Dim<float>(2.0f, 2.0f));
            sensor->setTrigger(true);
            gate->addComponent(sensor);
            Core::Node* const runner = root->createChild(Utils::String::Format("runner%02d", i), position);
            Core::ColliderBox2D* const own = Core::ColliderBox2D::Create();
            own->setSize(Utils::Dim<float>(1.0f, 1.0f));
            own->setUsage(Phys::USAGE_MANUAL);
            runner->addComponent(own);
            runners.push_back(own);
        }
        root->initialize();

        for (int i = 0; i < kActors; ++i) {
            Patroller* const actor = new Patroller();
            sprites[size_t(i)]->addComponent(actor);
            actor->activate();
            Core::MoveToAnim* const tween = Core::MoveToAnim::create(
                sprites[size_t(i)]->getPosition(), sprites[size_t(i)]->getPosition() + Math::Vector3(0.0f, 20.0f, 0.0f),
                true, 1.0f + 0.01f * float(i));
            tween->setLoop(true);
            sprites[size_t(i)]->runAnimation(tween);
            actors.push_back(actor);
        }
        for (int i = 0; i < kActors / 2; ++i)
            actors[size_t(i)]->follow(runners[size_t(i)]->getBody());
        Core::ActorMgr::getInstance()->StartPending();
    }

    ~SteadyScene()
    {
        scene->Release();
        Core::AnimationMgr::getInstance()->Update(0.0f);
        Core::DeferredRelease::getInstance()->Flush();
        Core::Root::getInstance()->pPhysicsDevice = nullptr;
        driver.DestroyAllBodies();
        driver.Shutdown();
    }

    // One frame in the root's order: animations, tickables, actors, physics,
    // the end-of-frame queues, then the render walk and the lights.
    void Frame()
    {
        Core::AnimationMgr::getInstance()->Update(kFrame);
        Core::TickableMgr::getInstance()->Update(kFrame);
        Core::ActorMgr::getInstance()->Update(kFrame);
        Core::Director::StepPhysics(kFrame);
        Core::ActorMgr::getInstance()->DispatchMessages();
        Core::HandlersMgr::getInstance()->Dispatch();
        Core::DeferredRelease::getInstance()->Flush();

        unsigned nQueued = 0;
        scene->queueRenderables([&nQueued](Core::Entity* entity, u32) {
            entity->getWorldBoundingBox();
            ++nQueued;
        });
        scene->collectLights();
        benchmark::DoNotOptimize(nQueued);
    }

    Box2d::Box2DPhysicsDriver driver;
    Core::SceneManager* scene = nullptr;
    std::vector<Patroller*> actors; // held by their nodes
};

double g_fAllocationsPerFrame = -1.0; // of the last run
size_t g_nTouchingBodies = 0;         // what the followed bodies touch in the last frame
unsigned g_nStateUpdates = 0;         // state-machine updates of the last run's actors

void BM_SteadyFrame(benchmark::State& state)
{
    SteadyScene scene;
    for (int i = 0; i < kWarmFrames; ++i)
        scene.Frame();
    unsigned long long nAllocations = 0;
    unsigned long long nFrames = 0;
    for (auto _ : state) {
        const unsigned long long nBefore = Bench::AllocationCount();
        scene.Frame();
        nAllocations += Bench::AllocationCount() - nBefore;
        ++nFrames;
    }
    g_fAllocationsPerFrame = nFrames ? double(nAllocations) / double(nFrames) : 0.0;
    // The scene did what it claims: bodies touching, actors updating.
    g_nTouchingBodies = 0;
    g_nStateUpdates = 0;
    Phys::BodySet touching;
    for (const Patroller* actor : scene.actors) {
        g_nStateUpdates += actor->m_nUpdates;
        if (Phys::RigidBody2D* const body = actor->getContactBody()) {
            touching.clear();
            body->GetTouchingBodies(touching);
            g_nTouchingBodies += touching.size();
        }
    }
    state.counters["allocs_per_frame"] = g_fAllocationsPerFrame;
    Bench::SetCount("touching bodies of the followed bodies", double(g_nTouchingBodies));
    Bench::SetCount("actor state updates", g_nStateUpdates);
    Bench::SetCount("allocations per frame", g_fAllocationsPerFrame);
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The heap settings the engine root starts with.
    Utils::KeepFreedHeapMemory();
    return Bench::RunWithRatios(argc, argv);
}
