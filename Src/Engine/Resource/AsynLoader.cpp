#include "Engine/Resource/core_AsynLoader.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Runtime/core_Root.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_ThreadBlock.h"
#include "Tier0/Utils/util_Callback.h"

namespace Core {

// The worker sleeps on it between passes, so Stop wakes it at once, and
// reports its exit through it, so Stop can wait for the worker to be gone.
struct AsynLoader::WorkerGate
{
    std::mutex lock;
    std::condition_variable changed;
    bool workerAlive = false;
};

AsynLoader* AsynLoader::getInstance()
{
    static AsynLoader s_Loader;
    return &s_Loader;
}

AsynLoader::AsynLoader() : m_pGate(new WorkerGate) {}

AsynLoader::~AsynLoader()
{
    Stop();
    ReleaseQueued();
    delete m_pGate;
}

u32 AsynLoader::Start()
{
    if (m_bRunning.load())
        return RESULT_OK;
    Rd::RenderDevice* const device = GetRenderDevice();
    m_pThreadBlock = device ? device->GetThreadBlock() : nullptr;
    m_bStop = false;
    {
        std::lock_guard<std::mutex> hold(m_pGate->lock);
        m_pGate->workerAlive = true;
    }
    Utils::Runnable* worker = Utils::Runnable::Create(Utils::MakeCallback(this, &AsynLoader::Run), true);
    // The thread owns the runnable from here on: it is never touched again on this side.
    if (!Utils::StartThread(worker)) {
        Utils::SafeRelease(worker);
        std::lock_guard<std::mutex> hold(m_pGate->lock);
        m_pGate->workerAlive = false;
        return RESULT_FAIL;
    }
    m_bRunning = true;
    return RESULT_OK;
}

void AsynLoader::Stop()
{
    if (!m_bRunning.load())
        return;
    m_bRunning = false;
    {
        std::unique_lock<std::mutex> hold(m_pGate->lock);
        m_bStop = true;
        m_pGate->changed.notify_all();
        // The root shuts the device down next: the worker must be out of its thread block.
        m_pGate->changed.wait(hold, [this] { return !m_pGate->workerAlive; });
    }
    m_bStop = false;
    ReleaseQueued();
}

void AsynLoader::ReleaseQueued()
{
    std::vector<Task*> unrun;
    {
        Utils::ScopedLock hold(m_Lock);
        unrun.swap(m_TaskQueue);
    }
    for (Task* task : unrun)
        task->Release();
}

void AsynLoader::AddTask(Task* task)
{
    if (!task)
        return;
    task->AddRef();
    Utils::ScopedLock hold(m_Lock);
    m_TaskQueue.push_back(task);
}

u32 AsynLoader::GetQueuedCount()
{
    Utils::ScopedLock hold(m_Lock);
    return u32(m_TaskQueue.size());
}

u64 AsynLoader::Run(u64, u64, u64)
{
    Rd::ThreadBlock* const block = m_pThreadBlock;
    if (block)
        block->Begin();
    while (!m_bStop.load()) {
        {
            Utils::ScopedLock hold(m_Lock);
            m_WorkList.insert(m_WorkList.end(), m_TaskQueue.begin(), m_TaskQueue.end());
            m_TaskQueue.clear();
        }
        for (Task* task : m_WorkList) {
            task->Execute();
            // The main thread uses the results only once the GPU has finished them.
            if (block)
                block->Flush();
            Root::RunOnMainThread(Utils::MakeCallback(this, &AsynLoader::OnTaskDone, u64(uintptr_t(task))), true);
        }
        m_WorkList.clear();
        std::unique_lock<std::mutex> hold(m_pGate->lock);
        m_pGate->changed.wait_for(hold, std::chrono::microseconds(POLL_MICROSECONDS),
                                  [this] { return m_bStop.load(); });
    }
    if (block)
        block->End();
    std::lock_guard<std::mutex> hold(m_pGate->lock);
    m_pGate->workerAlive = false;
    m_pGate->changed.notify_all();
    return 0;
}

u64 AsynLoader::OnTaskDone(u64 arg1, u64 arg2, u64 task)
{
    Task* const done = reinterpret_cast<Task*>(uintptr_t(task));
    if (!done)
        return 0;
    done->Complete(u32(arg1), u32(arg2), done);
    done->Release();
    return 0;
}

} // namespace Core
