#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Tier0/util_Thread.h"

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
