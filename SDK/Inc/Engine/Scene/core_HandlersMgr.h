#pragma once
// The end-of-frame call queue. Handlers posted during the frame on the main
// thread, or from worker threads, run on the main thread when the engine root
// dispatches the queue at the end of the frame (after actor messages and
// deferred releases): main-thread entries first, then worker entries, each
// group in posting order. A handler posted while the queue runs waits for the
// next frame.
#include <atomic>
#include <cstddef>
#include <map>
#include <vector>

#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Platform/util_Thread.h"

namespace Core {

class HandlersMgr
{
public:
    static HandlersMgr* getInstance();
    HandlersMgr() = default;
    // Queued entries are released without being called.
    ~HandlersMgr();
    HandlersMgr(const HandlersMgr&) = delete;
    HandlersMgr& operator=(const HandlersMgr&) = delete;

    // Main thread. Queues handler->Invoke(nArg1, nArg2, nTarget) with a reference
    // of its own; the same handler with the same arguments and target already
    // waiting is not queued again. A null handler is ignored.
    void Post(Utils::CFuncPtrWrapper* handler, u32 nArg1 = 0, u32 nArg2 = 0, u64 nTarget = 0);
    // Main thread. Queues handler->Invoke(0, 0, 0) without a duplicate check;
    // with bHandedOver the caller's reference goes to the queue, else the queue
    // takes one of its own.
    void Queue(Utils::CFuncPtrWrapper* handler, bool bHandedOver = false);
    // Any thread. The caller's reference goes to the queue: reference counts
    // are not atomic, so the posting thread must not touch the handler again.
    // Post a fresh wrapper (or one no other thread holds) and forget it.
    void PostFromThread(Utils::CFuncPtrWrapper* handler, u32 nArg1 = 0, u32 nArg2 = 0, u64 nTarget = 0);
    // Main thread. Every entry for this target posted before now, those from
    // worker threads included, is skipped (released without being called). An
    // entry posted afterwards runs: a new object made at the removed one's
    // address is a new target. 0 is ignored.
    void RemoveTarget(u64 nTarget);
    // Main thread, once per frame.
    void Dispatch();

    // Main-thread entries waiting for the next dispatch.
    size_t GetPostedCount() const { return m_Posted.size(); }

private:
    struct Entry
    {
        Utils::CFuncPtrWrapper* m_pHandler;  // one reference held by the entry
        u32 m_nArg1;
        u32 m_nArg2;
        u64 m_nTarget;  // 0 = none
        u64 m_nSerial;  // order of posting, over all threads
    };

    void Run(std::vector<Entry>& entries);
    bool IsRemoved(const Entry& entry) const;
    // Releases the waiting entries a removal skips.
    void DropRemoved(std::vector<Entry>& entries);
    static void ReleaseAll(std::vector<Entry>& entries);

    std::vector<Entry> m_Running;        // main-thread entries of the dispatch in progress
    std::vector<Entry> m_Posted;         // main-thread entries since the last dispatch
    Utils::Mutex m_Lock;                 // guards m_ThreadPosted
    std::vector<Entry> m_ThreadRunning;  // worker entries of the dispatch in progress
    std::vector<Entry> m_ThreadPosted;   // worker entries since the last dispatch
    std::atomic<u64> m_nNextSerial{1};
    // A removed target and the serial of the first entry posted after its removal.
    std::map<u64, u64> m_RemovedTargets;
    bool m_bDispatching = false;
};

} // namespace Core
