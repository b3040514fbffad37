#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Tier0/Platform/util_Thread.h"

namespace {

// A thread body that records how it was called and signals its destruction.
class Job
{
public:
    u64 Body(u64 runnable, u64 b, u64 userValue)
    {
        m_nRunnable = runnable;
        m_nUserValue = userValue;
        ++m_nRuns;
        return 0;
    }

    u64 m_nRunnable = 0;
    u64 m_nUserValue = 0;
    int m_nRuns = 0;
};

class WatchedRunnable : public Utils::Runnable
{
public:
    WatchedRunnable(Utils::CFuncPtrWrapper* callback, std::mutex& lock, std::condition_variable& signal, bool& gone)
        : Utils::Runnable(callback, true), m_Lock(lock), m_Signal(signal), m_bGone(gone) {}
    ~WatchedRunnable() override
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        m_bGone = true;
        m_Signal.notify_all();
    }

private:
    std::mutex& m_Lock;
    std::condition_variable& m_Signal;
    bool& m_bGone;
};

} // namespace

TEST(Thread, RunnableCreateNeedsACallback)
{
    EXPECT_EQ(Utils::Runnable::Create(nullptr, true), nullptr);
}

TEST(Thread, RunPassesTheRunnableAndTheUserValue)
{
    Job job;
    Utils::Runnable* runnable = Utils::Runnable::Create(Utils::MakeCallback(&job, &Job::Body, 77), false);
    ASSERT_NE(runnable, nullptr);
    EXPECT_FALSE(runnable->IsDone());
    runnable->Run();
    EXPECT_TRUE(runnable->IsDone());
    EXPECT_EQ(job.m_nRunnable, u64(reinterpret_cast<uintptr_t>(runnable)));
    EXPECT_EQ(job.m_nUserValue, 77u);
    EXPECT_EQ(job.m_nRuns, 1);
    runnable->Release(); // releases the callback too (ASan checks)
}

TEST(Thread, AutoReleaseRunnableIsDeletedByItsThreadAfterOneRun)
{
    Job job;
    std::mutex lock;
    std::condition_variable signal;
    bool gone = false;
    Utils::Runnable* runnable =
        new WatchedRunnable(Utils::MakeCallback(&job, &Job::Body), lock, signal, gone);
    ASSERT_TRUE(Utils::StartThread(runnable));
    std::unique_lock<std::mutex> hold(lock);
    ASSERT_TRUE(signal.wait_for(hold, std::chrono::seconds(10), [&] { return gone; }));
    EXPECT_EQ(job.m_nRuns, 1);
}

TEST(Thread, MutexSerialisesWorkers)
{
    Utils::Mutex mutex;
    long counter = 0;
    auto add = [&] {
        for (int i = 0; i < 20000; ++i) {
            Utils::ScopedLock hold(mutex);
            ++counter;
        }
    };
    std::thread a(add), b(add);
    for (int i = 0; i < 20000; ++i) {
        mutex.Lock();
        ++counter;
        mutex.Unlock();
    }
    a.join();
    b.join();
    EXPECT_EQ(counter, 60000);
}

namespace {

// Finishes its run, then holds the worker until the test has let go of it.
class GatedRunnable : public Utils::Runnable
{
public:
    struct Gate
    {
        std::mutex lock;
        std::condition_variable signal;
        bool open = false;
    };

    GatedRunnable(Utils::CFuncPtrWrapper* callback, Gate& gate) : Utils::Runnable(callback, false), m_pGate(&gate) {}

    void Run() override
    {
        Gate* const gate = m_pGate;
        Utils::Runnable::Run();
        // The owner may delete this object from here on.
        std::unique_lock<std::mutex> hold(gate->lock);
        gate->signal.wait(hold, [gate] { return gate->open; });
    }

private:
    Gate* m_pGate;
};

} // namespace

TEST(Thread, OwnerMayReleaseTheRunnableOnceItIsDone)
{
    // Without auto release the caller keeps the runnable, waits for IsDone and
    // releases it; the worker must not touch it after marking it done.
    Job job;
    GatedRunnable::Gate gate;
    Utils::Runnable* runnable = new GatedRunnable(Utils::MakeCallback(&job, &Job::Body), gate);
    ASSERT_TRUE(Utils::StartThread(runnable));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!runnable->IsDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(runnable->IsDone());
    runnable->Release();
    {
        std::lock_guard<std::mutex> hold(gate.lock);
        gate.open = true;
    }
    gate.signal.notify_all();
    // The detached worker ends on its own; give it the time to do so while the gate still exists.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(job.m_nRuns, 1);
}
