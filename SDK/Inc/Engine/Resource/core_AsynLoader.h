#pragma once
// Loading work on a worker thread. Queued tasks run one after another on the
// worker, inside the render device's thread block (so GPU objects can be made
// on the shared context), and each finished task is handed back to the main
// thread, where its completion runs at the end of a frame through the handler
// queue. The worker polls its queue every 33 ms.
#include <atomic>
#include <vector>

#include "Tier0/Platform/util_Thread.h"
#include "Tier0/Utils/util_RefCount.h"

namespace Rd {
class ThreadBlock;
}

namespace Core {

class AsynLoader
{
public:
    // A unit of loading work. The loader holds one reference of each queued
    // task and releases it after Complete (or, never run, when it stops).
    class Task : public Utils::RefCount
    {
    public:
        // On the worker thread, inside the thread block.
        virtual void Execute() = 0;
        // On the main thread at the end of a frame, with the handler call's two
        // arguments (both 0) and the task itself.
        virtual void Complete(u32 arg1, u32 arg2, Task* task) = 0;
    };

    static constexpr u32 POLL_MICROSECONDS = 33000;

    // The engine's loader, built on first use.
    static AsynLoader* getInstance();
    // A loader of its own (tests); the engine uses getInstance.
    AsynLoader();
    // Stops the worker and releases the tasks still queued.
    ~AsynLoader();
    AsynLoader(const AsynLoader&) = delete;
    AsynLoader& operator=(const AsynLoader&) = delete;

    // Starts the worker (with the root's render device's thread block, when
    // there is a device); 0, also when already running; 31 when no thread starts.
    u32 Start();
    // Main thread. Ends the worker and waits for it (about one poll period at
    // most, plus the task it is running), then releases the tasks it never
    // started. Nothing when not running. A stopped loader may start again.
    void Stop();
    bool IsRunning() const { return m_bRunning.load(); }
    // True from Stop until the worker has gone.
    bool IsStopping() const { return m_bStop.load(); }

    // Main thread. Queues the task with a reference of the loader's own; null is ignored.
    void AddTask(Task* task);
    // Tasks waiting for the worker's next pass.
    u32 GetQueuedCount();

    // The worker thread's body (bound as a callback).
    u64 Run(u64, u64, u64);
    // Main thread, from the handler queue: the task's Complete, then its release.
    u64 OnTaskDone(u64 arg1, u64 arg2, u64 task);

private:
    struct WorkerGate;

    void ReleaseQueued();

    Utils::Mutex m_Lock;               // guards m_TaskQueue
    std::vector<Task*> m_WorkList;     // the worker's pass; touched by the worker only
    std::vector<Task*> m_TaskQueue;    // waiting tasks, one reference each
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bStop{false};  // the worker ends when it sees it
    Rd::ThreadBlock* m_pThreadBlock = nullptr; // set before the worker starts, read by it only
    WorkerGate* m_pGate;               // the worker's sleep and its exit, for Stop to wait on
};

} // namespace Core
