// The root's frame: the clock and the clamp of the frame time (single
// precision), the restarts of the measurement, the order of the per-frame and
// end-of-frame steps, and the hand-over of handlers to the main thread.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ActorFixtures.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_TickableObject.h"
#include "Engine/Timer/core_Clock.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "SceneFixtures.h"
#include "TestSupport/AssertRecorder.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/StubAudioDevice.h"
#include "Tier0/Utils/util_Callback.h"

namespace {

// The clock's source in these tests: a time the test sets.
f64 g_fFakeNow = 0.0;
f64 FakeNow()
{
    return g_fFakeNow;
}

std::vector<std::string> g_Journal;

class RecordingAudio : public TestSupport::StubAudioDevice
{
public:
    void Update() override { g_Journal.push_back("audio"); }
    Ad::AudioPool* GetPool() override { return nullptr; }
};

class JournalTickable : public Core::TickableObject
{
public:
    void tick(float) override { g_Journal.push_back("tickable"); }
};

class JournalReleased : public Utils::RefCount
{
protected:
    ~JournalReleased() override { g_Journal.push_back("release"); }
};

struct JournalHandler
{
    u64 Run(u64, u64, u64)
    {
        g_Journal.push_back(m_What);
        return 0;
    }
    std::string m_What;
};

// Puts back every root field and global the frame touches.
class RootFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pRoot = Core::Root::getInstance();
        m_Saved = Saved{m_pRoot->fFrameTime,      m_pRoot->fAbsoluteTime, m_pRoot->fTimeSinceStart,
                        m_pRoot->fTimeScale,      m_pRoot->pAudioDevice,  m_pRoot->pInputDevice,
                        m_pRoot->bInputEnabled,   Core::__PTR_GLOBAL->pDirector};
        m_pRoot->pAudioDevice = nullptr;
        m_pRoot->pInputDevice = nullptr;
        Core::__PTR_GLOBAL->pDirector = nullptr;
        m_pPreviousSource = Core::Clock::getInstance()->SetTimeSource(&FakeNow);
        g_fFakeNow = 100.0;
        Core::Clock::getInstance()->Reset();
        g_Journal.clear();
    }
    void TearDown() override
    {
        Core::TriggerMgr::getInstance()->ClearAll();
        Core::Clock::getInstance()->SetTimeSource(m_pPreviousSource);
        Core::Clock::getInstance()->Reset();
        m_pRoot->fFrameTime = m_Saved.fFrameTime;
        m_pRoot->fAbsoluteTime = m_Saved.fAbsoluteTime;
        m_pRoot->fTimeSinceStart = m_Saved.fTimeSinceStart;
        m_pRoot->fTimeScale = m_Saved.fTimeScale;
        m_pRoot->pAudioDevice = m_Saved.pAudioDevice;
        m_pRoot->pInputDevice = m_Saved.pInputDevice;
        m_pRoot->bInputEnabled = m_Saved.bInputEnabled;
        Core::__PTR_GLOBAL->pDirector = m_Saved.pDirector;
    }

    // One Update whose clock moves by exactly the step.
    float FrameOf(f64 fStep)
    {
        g_fFakeNow = 0.0;
        Core::Clock::getInstance()->Reset();
        g_fFakeNow = fStep;
        EXPECT_EQ(m_pRoot->Update(), 0u);
        return m_pRoot->fFrameTime;
    }

    struct Saved
    {
        f32 fFrameTime;
        f64 fAbsoluteTime;
        f64 fTimeSinceStart;
        f32 fTimeScale;
        Ad::AudioDevice* pAudioDevice;
        Core::EventManager* pInputDevice;
        u8 bInputEnabled;
        Core::ISceneDirector* pDirector;
    };

    Core::Root* m_pRoot = nullptr;
    Saved m_Saved{};
    Core::Clock::TimeSource m_pPreviousSource = nullptr;
};

TEST_F(RootFrameTest, FrameTimeIsClampedThenScaled)
{
    struct Case
    {
        f64 fMeasured;
        float fExpected; // with time scale 2
    };
    const Case CASES[] = {
        {0.1, 0.05f},     {0.001, 0.05f},   {0.0999, 0.1998f}, {0.0011, 0.0022f},
        {0.016, 0.032f},  {0.5, 0.05f},     {-0.01, 0.05f},    {0.0, 0.05f},
    };
    m_pRoot->fTimeScale = 2.0f;
    for (const Case& c : CASES)
        EXPECT_FLOAT_EQ(FrameOf(c.fMeasured), c.fExpected) << c.fMeasured;
    m_pRoot->fTimeScale = 1.0f;
    EXPECT_EQ(FrameOf(0.1), 0.025f);
    EXPECT_EQ(FrameOf(0.0999), 0.0999f);
    EXPECT_EQ(FrameOf(0.0011), 0.0011f);
}

TEST_F(RootFrameTest, ClockGivesTimeSinceResetAndAbsoluteTime)
{
    g_fFakeNow = 10.0;
    Core::Clock::getInstance()->Reset();
    g_fFakeNow = 10.5;
    m_pRoot->Update();
    EXPECT_DOUBLE_EQ(m_pRoot->fAbsoluteTime, 10.5);
    EXPECT_DOUBLE_EQ(m_pRoot->fTimeSinceStart, 0.5);
    g_fFakeNow = 10.52;
    m_pRoot->Update();
    EXPECT_NEAR(m_pRoot->fFrameTime, 0.02f, 1e-6f);
    EXPECT_DOUBLE_EQ(m_pRoot->fTimeSinceStart, 0.52);
    // The platform clock stepping back measures nothing, which the clamp replaces.
    g_fFakeNow = 9.0;
    m_pRoot->Update();
    EXPECT_EQ(m_pRoot->fFrameTime, 0.025f);
}

TEST_F(RootFrameTest, ClockWantsEveryOutput)
{
    TestSupport::AssertRecorder asserts;
    f64 fTime = 0.0;
    f32 fElapsed = 0.0f;
    Core::Clock::getInstance()->GetTimeValues(&fTime, nullptr, &fElapsed);
    EXPECT_TRUE(asserts.saw("pfTime && pfAbsoluteTime && pfElapsedTime"));
}

TEST_F(RootFrameTest, ResumeAndResetFrameTimeRestartTheMeasurement)
{
    for (const bool bResume : {true, false}) {
        g_fFakeNow = 200.0;
        m_pRoot->Update();
        g_fFakeNow = 260.0; // a minute in the background
        if (bResume)
            m_pRoot->Resume();
        else
            m_pRoot->ResetFrameTime();
        EXPECT_EQ(m_pRoot->fFrameTime, 0.016666668f);
        EXPECT_DOUBLE_EQ(m_pRoot->fAbsoluteTime, 260.0);
        g_fFakeNow = 260.02;
        m_pRoot->Update();
        EXPECT_NEAR(m_pRoot->fFrameTime, 0.02f, 1e-6f) << "measured from the restart, not before it";
    }
}

TEST_F(RootFrameTest, UpdateRunsItsStepsInOrder)
{
    RecordingAudio audio;
    m_pRoot->pAudioDevice = &audio;

    struct Trigger
    {
        u64 Fire(u64, u64, u64)
        {
            g_Journal.push_back("trigger");
            return 0;
        }
    } trigger;
    Core::TriggerMgr::getInstance()->AddTrigger(Utils::MakeCallback(&trigger, &Trigger::Fire), -1, 0.0f);

    Core::Node* node = Core::Node::create(nullptr, "animated");
    SceneFixtures::TestAnimation* animation = new SceneFixtures::TestAnimation(10.0f);
    animation->m_OnApply = [] { g_Journal.push_back("animation"); };
    node->runAnimation(animation);

    JournalTickable tickable;
    tickable.enableTick();

    ActorFixtures::TestActor* actor = new ActorFixtures::TestActor("a");
    actor->m_OnUpdate = [] { g_Journal.push_back("actor"); };
    Core::Node* owner = Core::Node::create(nullptr, "owner");
    owner->addComponent(actor);
    actor->activate();
    Core::ActorMgr::getInstance()->StartPending();

    g_fFakeNow += 0.02;
    g_Journal.clear();
    m_pRoot->Update();
    EXPECT_EQ(g_Journal, std::vector<std::string>({"audio", "trigger", "animation", "tickable", "actor"}));

    tickable.disableTick();
    owner->Release();
    node->Release();
    Core::AnimationMgr::getInstance()->Update(0.0f);
    ActorFixtures::TestActor::s_Journal.clear();
}

TEST_F(RootFrameTest, EndFrameDeliversMessagesThenReleasesThenRunsHandlers)
{
    ActorFixtures::TestActor* actor = new ActorFixtures::TestActor("a");
    actor->m_OnMessage = [](Core::Actor::AMsg*) { g_Journal.push_back("message"); };
    Core::Node* owner = Core::Node::create(nullptr, "owner");
    owner->addComponent(actor);
    Core::Actor::postMessage(actor, new ActorFixtures::TestMsg(1));

    Core::DeferredRelease::getInstance()->Add(new JournalReleased());

    JournalHandler handler{"handler"};
    Core::HandlersMgr::getInstance()->Queue(Utils::MakeCallback(&handler, &JournalHandler::Run), true);

    m_pRoot->EndFrame();
    EXPECT_EQ(g_Journal, std::vector<std::string>({"message", "release", "handler"}));
    owner->Release();
    ActorFixtures::TestActor::s_Journal.clear();
}

TEST_F(RootFrameTest, HandlersFromTheMainThreadRunAtTheEndOfTheFrame)
{
    JournalHandler handed{"handed"};
    JournalHandler kept{"kept"};
    Core::Root::RunOnMainThread(nullptr, true); // ignored
    Core::Root::RunOnMainThread(Utils::MakeCallback(&handed, &JournalHandler::Run), true);
    Utils::CFuncPtrWrapper* own = Utils::MakeCallback(&kept, &JournalHandler::Run);
    Core::Root::RunOnMainThread(own, false);
    EXPECT_EQ(own->GetRefCount(), 2u) << "the queue took a reference of its own";
    EXPECT_TRUE(g_Journal.empty());
    m_pRoot->EndFrame();
    EXPECT_EQ(g_Journal, std::vector<std::string>({"handed", "kept"}));
    EXPECT_EQ(own->GetRefCount(), 1u);
    own->Release();
}

TEST_F(RootFrameTest, WorkerWithoutTheReleaseFlagIsRefused)
{
    EXPECT_TRUE(Core::Root::IsMainThread());
    JournalHandler handler{"never"};
    Utils::CFuncPtrWrapper* callback = Utils::MakeCallback(&handler, &JournalHandler::Run);
    TestSupport::AssertRecorder asserts;
    TestSupport::LogCapture log;
    bool bWorkerIsMain = true;
    std::thread worker([&] {
        bWorkerIsMain = Core::Root::IsMainThread();
        Core::Root::RunOnMainThread(callback, false);
    });
    worker.join();
    EXPECT_FALSE(bWorkerIsMain);
    EXPECT_TRUE(asserts.saw("release || IsMainThread()"));
    EXPECT_TRUE(log.contains("handler refused"));
    EXPECT_EQ(callback->GetRefCount(), 1u);
    m_pRoot->EndFrame();
    EXPECT_TRUE(g_Journal.empty());
    callback->Release();
}

} // namespace
