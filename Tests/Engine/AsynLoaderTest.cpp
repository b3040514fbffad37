// Also built on its own under ThreadSanitizer by the test command: keep it to
// the loader, the handler queue and the standard library.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Resource/core_AsynLoader.h"
#include "Engine/Scene/core_HandlersMgr.h"

namespace {

// What the tasks of one test saw: the order of runs and completions and the
// threads they ran on. The worker writes under the lock; the main thread reads
// under it too.
struct Journal
{
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> executed;
    std::vector<std::string> completed;
    std::vector<std::thread::id> executeThreads;
    std::vector<std::thread::id> completeThreads;
    int deleted = 0;
    bool gateOpen = true;

    // Blocks until the predicate holds; the worker signals every change.
    template <class Predicate> void WaitFor(Predicate predicate)
    {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, predicate);
    }
    void OpenGate()
    {
        std::lock_guard<std::mutex> hold(lock);
        gateOpen = true;
        changed.notify_all();
    }
};

class RecordingTask : public Core::AsynLoader::Task
{
public:
    RecordingTask(const std::string& name, Journal* journal) : m_Name(name), m_pJournal(journal) {}

    void Execute() override
    {
        std::unique_lock<std::mutex> hold(m_pJournal->lock);
        m_pJournal->executed.push_back(m_Name);
        m_pJournal->executeThreads.push_back(std::this_thread::get_id());
        m_pJournal->changed.notify_all();
        // A closed gate holds the worker inside this task.
        m_pJournal->changed.wait(hold, [this] { return m_pJournal->gateOpen; });
    }

    void Complete(u32 arg1, u32 arg2, Task* task) override
    {
        std::lock_guard<std::mutex> hold(m_pJournal->lock);
        EXPECT_EQ(0u, arg1);
        EXPECT_EQ(0u, arg2);
        EXPECT_EQ(this, task);
        m_pJournal->completed.push_back(m_Name);
        m_pJournal->completeThreads.push_back(std::this_thread::get_id());
    }

protected:
    ~RecordingTask() override
    {
        std::lock_guard<std::mutex> hold(m_pJournal->lock);
        ++m_pJournal->deleted;
    }

private:
    std::string m_Name;
    Journal* m_pJournal;
};

class AsynLoaderTest : public testing::Test
{
protected:
    void SetUp() override { Handlers()->Dispatch(); } // whatever an earlier test left
    void TearDown() override { Handlers()->Dispatch(); }

    static Core::HandlersMgr* Handlers() { return Core::HandlersMgr::getInstance(); }

    // Queues a new task; the loader takes a reference of its own.
    void Add(Core::AsynLoader& loader, const std::string& name)
    {
        RecordingTask* const task = new RecordingTask(name, &m_Journal);
        loader.AddTask(task);
        task->Release();
    }

    Journal m_Journal;
};

TEST_F(AsynLoaderTest, TasksRunInOrderOnTheWorkerAndCompleteInOrderOnTheMainThread)
{
    Core::AsynLoader loader;
    m_Journal.gateOpen = false;
    Add(loader, "first");
    Add(loader, "second");
    Add(loader, "third");
    ASSERT_EQ(0u, loader.Start());
    ASSERT_EQ(0u, loader.Start()); // one worker
    EXPECT_TRUE(loader.IsRunning());
    // The worker took all three in one pass: they are no longer queued once it is inside the first.
    m_Journal.WaitFor([this] { return m_Journal.executed.size() == 1; });
    EXPECT_EQ(0u, loader.GetQueuedCount());
    m_Journal.OpenGate();
    m_Journal.WaitFor([this] { return m_Journal.executed.size() == 3; });
    // Stop waits for the worker, which posts each completion before it looks at the stop flag.
    loader.Stop();
    EXPECT_FALSE(loader.IsRunning());
    {
        std::lock_guard<std::mutex> hold(m_Journal.lock);
        EXPECT_TRUE(m_Journal.completed.empty()); // nothing completes before the frame's dispatch
        EXPECT_EQ(0, m_Journal.deleted);
    }
    Handlers()->Dispatch();
    std::lock_guard<std::mutex> hold(m_Journal.lock);
    const std::vector<std::string> order = {"first", "second", "third"};
    EXPECT_EQ(order, m_Journal.executed);
    EXPECT_EQ(order, m_Journal.completed);
    for (const std::thread::id& id : m_Journal.executeThreads)
        EXPECT_NE(std::this_thread::get_id(), id);
    for (const std::thread::id& id : m_Journal.completeThreads)
        EXPECT_EQ(std::this_thread::get_id(), id);
    EXPECT_EQ(3, m_Journal.deleted);
}

TEST_F(AsynLoaderTest, StopWaitsForTheRunningTaskAndReleasesTheUnrunOnes)
{
    Core::AsynLoader loader;
    m_Journal.gateOpen = false;
    ASSERT_EQ(0u, loader.Start());
    Add(loader, "running");
    m_Journal.WaitFor([this] { return m_Journal.executed.size() == 1; });
    Add(loader, "never");
    // Stop from a helper thread: it blocks until the worker has gone.
    std::thread stopper([&loader] { loader.Stop(); });
    // The stop flag stays up until the worker has gone, which needs the gate open.
    while (!loader.IsStopping())
        std::this_thread::yield();
    m_Journal.OpenGate();
    stopper.join();
    EXPECT_FALSE(loader.IsRunning());
    EXPECT_EQ(0u, loader.GetQueuedCount());
    {
        std::lock_guard<std::mutex> hold(m_Journal.lock);
        EXPECT_EQ(std::vector<std::string>{"running"}, m_Journal.executed);
        EXPECT_EQ(1, m_Journal.deleted); // "never" was released unrun
    }
    Handlers()->Dispatch();
    std::lock_guard<std::mutex> hold(m_Journal.lock);
    EXPECT_EQ(std::vector<std::string>{"running"}, m_Journal.completed);
    EXPECT_EQ(2, m_Journal.deleted);
}

TEST_F(AsynLoaderTest, AStoppedLoaderStartsAgainAndALoaderGoingAwayReleasesItsQueue)
{
    {
        Core::AsynLoader loader;
        loader.Stop(); // not running: nothing
        ASSERT_EQ(0u, loader.Start());
        loader.Stop();
        ASSERT_EQ(0u, loader.Start());
        Add(loader, "after restart");
        m_Journal.WaitFor([this] { return m_Journal.executed.size() == 1; });
        loader.Stop();
        Add(loader, "queued while stopped");
        loader.AddTask(nullptr);
        EXPECT_EQ(1u, loader.GetQueuedCount());
    }
    std::lock_guard<std::mutex> hold(m_Journal.lock);
    EXPECT_EQ(1, m_Journal.deleted);
    EXPECT_EQ(Core::AsynLoader::getInstance(), Core::AsynLoader::getInstance());
}

} // namespace
