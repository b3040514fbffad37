// LINK: Engine
// The engine root's frame, Core::Root::Update then Core::Root::EndFrame, over
// a steady load: 500 looping tweens on nodes, 50 waiting triggers, 200
// tickable objects and 100 actors with a state machine. The floor drives the
// same objects by hand from flat arrays in the same order (clock reading and
// clamp included), without the managers' lists. A counting operator new
// counts the heap allocations of the root's frames after warm-up and prints
// "allocations per frame = <n>" (the goal is 0) and the time a frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "BenchRatio.h"
#include "CountingAllocator.h"
#include "Engine/Actor/core_Actor.h"
#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/Tweens/core_MoveToAnim.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_TickableObject.h"
#include "Engine/Timer/core_Clock.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "Tier0/Platform/util_HeapTuning.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_String.h"

namespace {

const int kAnimations = 500;
const int kTriggers = 50;
const int kTickables = 200;
const int kActors = 100;
const int kWarmFrames = 300;
const float kTriggerDelay = 1.0e9f; // they wait for the whole run

// A spinning counter, ticked once a frame.
class Spinner : public Core::TickableObject
{
public:
    void tick(float fFrameTime) override { m_fAngle += fFrameTime * 90.0f; }
    float m_fAngle = 0.0f;
};

// A creature with one looping state whose update counts.
class Walker : public Core::Actor
{
public:
    Walker()
    {
        addState("Walk", new AState(nullptr, callback(&Walker::onWalk), 0.8f));
        changeState("Walk");
    }
    void onWalk(float) { ++m_nSteps; }
    unsigned m_nSteps = 0;

protected:
    ~Walker() override = default;
};

struct Alarm
{
    u64 Ring(u64, u64, u64)
    {
        ++m_nRings;
        return 0;
    }
    unsigned m_nRings = 0;
};

struct SteadyLoad
{
    SteadyLoad()
    {
        root = Core::Node::create(nullptr, "root");
        for (int i = 0; i < kAnimations; ++i) {
            const Math::Vector3 position(float(i % 25) * 10.0f, float(i / 25) * 10.0f, 0.0f);
            Core::Node* const node = root->createChild(Utils::String::Format("n%03d", i), position);
            Core::MoveToAnim* const tween =
                Core::MoveToAnim::create(position, position + Math::Vector3(0.0f, 5.0f, 0.0f), true, 0.5f + 0.002f * float(i));
            tween->setLoop(true);
            node->runAnimation(tween);
            animations.push_back(tween);
            nodes.push_back(node);
        }
        for (int i = 0; i < kTickables; ++i) {
            spinners.push_back(new Spinner());
            spinners.back()->enableTick();
        }
        for (int i = 0; i < kActors; ++i) {
            Walker* const walker = new Walker();
            nodes[size_t(i)]->addComponent(walker);
            walker->activate();
            actors.push_back(walker);
        }
        Core::ActorMgr::getInstance()->StartPending();
        for (int i = 0; i < kTriggers; ++i)
            Core::TriggerMgr::getInstance()->AddTrigger(Utils::MakeCallback(&alarm, &Alarm::Ring), -1, kTriggerDelay);
        triggerElapsed.assign(size_t(kTriggers), 0.0f);
    }

    ~SteadyLoad()
    {
        Core::TriggerMgr::getInstance()->ClearAll();
        for (Spinner* spinner : spinners)
            delete spinner;
        root->Release();
        Core::AnimationMgr::getInstance()->Update(0.0f);
        Core::DeferredRelease::getInstance()->Flush();
    }

    // What the root's frame does for this load, written out over flat arrays.
    void HandWrittenFrame()
    {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const double fNow = double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
        float fStep = float(fNow - fLast);
        fLast = fNow;
        if (fStep >= 0.1f || fStep <= 0.001f)
            fStep = 0.025f;
        for (float& fElapsed : triggerElapsed)
            fElapsed = fElapsed + fStep >= kTriggerDelay ? kTriggerDelay : fElapsed + fStep;
        for (Core::MoveToAnim* animation : animations)
            animation->tick(fStep);
        for (Spinner* spinner : spinners)
            spinner->tick(fStep);
        for (Walker* walker : actors)
            walker->tick(fStep);
    }

    Core::Node* root = nullptr;
    std::vector<Core::Node*> nodes;            // held by the root node
    std::vector<Core::MoveToAnim*> animations; // held by their nodes
    std::vector<Spinner*> spinners;
    std::vector<Walker*> actors;               // held by their nodes
    std::vector<float> triggerElapsed;
    Alarm alarm;
    double fLast = 0.0;
};

double g_fAllocationsPerFrame = -1.0;
double g_fMicrosecondsPerFrame = 0.0;

void BM_RootFrame(benchmark::State& state)
{
    Core::Root* const engine = Core::Root::getInstance();
    SteadyLoad load;
    for (int i = 0; i < kWarmFrames; ++i) {
        engine->Update();
        engine->EndFrame();
    }
    unsigned long long nAllocations = 0, nFrames = 0;
    timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (auto _ : state) {
        const unsigned long long nBefore = Bench::AllocationCount();
        engine->Update();
        engine->EndFrame();
        nAllocations += Bench::AllocationCount() - nBefore;
        ++nFrames;
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    const double fSeconds = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9;
    g_fAllocationsPerFrame = nFrames ? double(nAllocations) / double(nFrames) : 0.0;
    g_fMicrosecondsPerFrame = nFrames ? fSeconds * 1e6 / double(nFrames) : 0.0;
    state.counters["allocs_per_frame"] = g_fAllocationsPerFrame;
    benchmark::DoNotOptimize(load.alarm.m_nRings);
}
BENCHMARK(BM_RootFrame)->Unit(benchmark::kMicrosecond);

void BM_HandWrittenFrame(benchmark::State& state)
{
    SteadyLoad load;
    for (int i = 0; i < kWarmFrames; ++i)
        load.HandWrittenFrame();
    for (auto _ : state)
        load.HandWrittenFrame();
    benchmark::DoNotOptimize(load.triggerElapsed.data());
}
BENCHMARK(BM_HandWrittenFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The heap settings the engine root starts with.
    Utils::KeepFreedHeapMemory();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Bench::RatioReporter reporter({{"root frame / hand-written frame", "BM_RootFrame", "BM_HandWrittenFrame"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bool bFailed = reporter.ReportFailures(argv[0]);
    if (g_fAllocationsPerFrame >= 0.0) {
        std::printf("time a frame, us = %.2f\n", g_fMicrosecondsPerFrame);
        std::printf("allocations per frame = %g\n", g_fAllocationsPerFrame);
    }
    return bFailed ? 1 : 0;
}
