#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "Engine/Scene/core_HandlersMgr.h"
#include "TestSupport/AssertRecorder.h"

namespace {

struct Call
{
    int id;
    u64 arg1, arg2, target;
    bool operator==(const Call& o) const { return id == o.id && arg1 == o.arg1 && arg2 == o.arg2 && target == o.target; }
};

// A callback that records each call (the target arrives as the wrapper's last argument).
class Recorder : public Utils::CFunctionPtr
{
public:
    Recorder(int id, std::vector<Call>* calls, bool* deleted = nullptr) : m_nId(id), m_pCalls(calls), m_pDeleted(deleted) {}
    ~Recorder() override
    {
        if (m_pDeleted)
            *m_pDeleted = true;
    }
    u64 invoke(u64 a, u64 b, u64) override
    {
        m_pCalls->push_back(Call{m_nId, a, b, Utils::CFuncPtrWrapper::LastArgument});
        if (m_OnCall)
            m_OnCall();
        return 0;
    }

    int m_nId;
    std::vector<Call>* m_pCalls;
    bool* m_pDeleted;
    std::function<void()> m_OnCall;
};

class Handlers : public ::testing::Test
{
protected:
    void SetUp() override { Mgr()->Dispatch(); }  // whatever an earlier test left
    static Core::HandlersMgr* Mgr() { return Core::HandlersMgr::getInstance(); }

    Utils::CFuncPtrWrapper* Make(int id, Recorder** recorder = nullptr, bool* deleted = nullptr)
    {
        Recorder* r = new Recorder(id, &m_Calls, deleted);
        if (recorder)
            *recorder = r;
        return new Utils::CFuncPtrWrapper(r);
    }

    std::vector<Call> m_Calls;
};

} // namespace

TEST_F(Handlers, SamePostTwiceRunsOnce)
{
    Utils::CFuncPtrWrapper* h = Make(1);
    Mgr()->Post(h, 1, 2, 77);
    Mgr()->Post(h, 1, 2, 77);      // duplicate: nothing
    EXPECT_EQ(h->GetRefCount(), 2u);
    Mgr()->Post(h, 1, 2, 78);      // other target
    Mgr()->Post(h, 1, 3, 77);      // other argument
    Mgr()->Post(nullptr, 1, 2, 77);
    EXPECT_EQ(Mgr()->GetPostedCount(), 3u);

    Mgr()->Dispatch();
    EXPECT_EQ(m_Calls, (std::vector<Call>{{1, 1, 2, 77}, {1, 1, 2, 78}, {1, 1, 3, 77}}));
    EXPECT_EQ(h->GetRefCount(), 1u) << "every entry released its reference";

    m_Calls.clear();
    Mgr()->Dispatch();
    EXPECT_TRUE(m_Calls.empty()) << "entries run once";
    h->Release();
}

TEST_F(Handlers, PostDuringDispatchWaitsForTheNextFrame)
{
    Recorder* recorder = nullptr;
    Utils::CFuncPtrWrapper* h = Make(1, &recorder);
    int nReposts = 0;
    recorder->m_OnCall = [&] {
        if (nReposts++ == 0)
            Mgr()->Post(h, 5, 0, 0);
    };
    Mgr()->Post(h, 4, 0, 0);
    Mgr()->Dispatch();
    EXPECT_EQ(m_Calls, (std::vector<Call>{{1, 4, 0, 0}}));
    EXPECT_EQ(Mgr()->GetPostedCount(), 1u);

    Mgr()->Dispatch();
    EXPECT_EQ(m_Calls, (std::vector<Call>{{1, 4, 0, 0}, {1, 5, 0, 0}}));
    h->Release();
}

TEST_F(Handlers, MainThreadEntriesRunBeforeWorkerEntries)
{
    Utils::CFuncPtrWrapper* mainA = Make(1);
    Utils::CFuncPtrWrapper* mainB = Make(2);
    Mgr()->PostFromThread(Make(10), 0, 0, 0);
    Mgr()->Post(mainA);
    Mgr()->PostFromThread(Make(11), 0, 0, 0);
    Mgr()->Queue(mainB, true);  // our reference goes to the queue
    Mgr()->Dispatch();
    ASSERT_EQ(m_Calls.size(), 4u);
    EXPECT_EQ(m_Calls[0].id, 1);
    EXPECT_EQ(m_Calls[1].id, 2);
    EXPECT_EQ(m_Calls[2].id, 10);
    EXPECT_EQ(m_Calls[3].id, 11);
    EXPECT_EQ(mainA->GetRefCount(), 1u);
    mainA->Release();
}

TEST_F(Handlers, QueueKeepsDuplicatesAndCountsReferences)
{
    bool deleted = false;
    Utils::CFuncPtrWrapper* h = Make(3, nullptr, &deleted);
    Mgr()->Queue(h);
    Mgr()->Queue(h);
    EXPECT_EQ(h->GetRefCount(), 3u);
    Mgr()->Queue(nullptr);
    Mgr()->Queue(h, true);  // hands over our own reference
    Mgr()->Dispatch();
    EXPECT_EQ(m_Calls.size(), 3u);
    EXPECT_TRUE(deleted) << "the last entry dropped the last reference";
}

TEST_F(Handlers, RemovedTargetIsSkippedForOneDispatch)
{
    bool workerDeleted = false;
    Utils::CFuncPtrWrapper* h = Make(1);
    Mgr()->Post(h, 0, 0, 50);
    Mgr()->Post(h, 0, 0, 51);
    Mgr()->PostFromThread(Make(2, nullptr, &workerDeleted), 0, 0, 50);
    Mgr()->RemoveTarget(50);
    Mgr()->RemoveTarget(0);  // ignored: entries without a target still run
    Mgr()->Post(h, 0, 0, 0);
    Mgr()->Dispatch();
    EXPECT_EQ(m_Calls, (std::vector<Call>{{1, 0, 0, 51}, {1, 0, 0, 0}}));
    EXPECT_TRUE(workerDeleted) << "a skipped entry is still released";
    EXPECT_EQ(h->GetRefCount(), 1u);

    m_Calls.clear();
    Mgr()->Post(h, 0, 0, 50);
    Mgr()->Dispatch();
    EXPECT_EQ(m_Calls, (std::vector<Call>{{1, 0, 0, 50}})) << "the removal lasted one dispatch";
    h->Release();
}

// A target is an address: an object destroyed and a new one made at its
// address before the frame ends (a heap hands a freed block straight back) must
// lose only the old one's calls. Before, the new one's calls of that frame
// were skipped too: a page view rebuilt with its scene lost the page it was
// set to.
TEST_F(Handlers, ARemovalSkipsOnlyWhatWasPostedBeforeIt)
{
    bool oldWorkerDeleted = false;
    Utils::CFuncPtrWrapper* h = Make(1);
    Mgr()->Post(h, 10, 1, 50);                                       // the old object's call
    Mgr()->PostFromThread(Make(2, nullptr, &oldWorkerDeleted), 0, 0, 50);
    Mgr()->RemoveTarget(50);                                         // the old object goes
    Mgr()->Post(h, 10, 2, 50);                                       // a new one at its address
    Mgr()->Post(h, 10, 1, 50);                                       // same as the skipped one: queued anew
    Mgr()->PostFromThread(Make(3), 0, 0, 50);
    Mgr()->Dispatch();
    EXPECT_EQ(m_Calls, (std::vector<Call>{{1, 10, 2, 50}, {1, 10, 1, 50}, {3, 0, 0, 50}}));
    EXPECT_TRUE(oldWorkerDeleted) << "a skipped entry is still released";
    EXPECT_EQ(h->GetRefCount(), 1u);
    h->Release();
}

// A handler that destroys a target: that target's calls later in the same
// dispatch are skipped, and so are those the handler posted for it before.
TEST_F(Handlers, ARemovalDuringTheDispatchSkipsTheRestOfItsCalls)
{
    Recorder* remover = nullptr;
    Utils::CFuncPtrWrapper* removing = Make(1, &remover);
    Utils::CFuncPtrWrapper* h = Make(2);
    remover->m_OnCall = [&] {
        Mgr()->Post(h, 7, 0, 60); // before the removal: skipped at the next dispatch
        Mgr()->RemoveTarget(60);
        Mgr()->Post(h, 8, 0, 60); // after it: runs
    };
    Mgr()->Post(removing);
    Mgr()->Post(h, 1, 0, 60);
    Mgr()->Post(h, 1, 0, 61);
    Mgr()->Dispatch();
    EXPECT_EQ(m_Calls, (std::vector<Call>{{1, 0, 0, 0}, {2, 1, 0, 61}}));
    m_Calls.clear();
    Mgr()->Dispatch();
    EXPECT_EQ(m_Calls, (std::vector<Call>{{2, 8, 0, 60}}));
    EXPECT_EQ(h->GetRefCount(), 1u);
    h->Release();
    removing->Release();
}

TEST_F(Handlers, DispatchInsideAHandlerIsRefused)
{
    Recorder* recorder = nullptr;
    Utils::CFuncPtrWrapper* h = Make(1, &recorder);
    recorder->m_OnCall = [&] { Mgr()->Dispatch(); };
    Mgr()->Post(h);
    TestSupport::AssertRecorder asserts;
    Mgr()->Dispatch();
    EXPECT_TRUE(asserts.saw("!m_bDispatching"));
    EXPECT_EQ(m_Calls.size(), 1u);
    h->Release();
}

TEST_F(Handlers, DestroyedQueueReleasesWithoutCalling)
{
    bool deletedMain = false, deletedWorker = false;
    {
        Core::HandlersMgr queue;
        Utils::CFuncPtrWrapper* h = Make(1, nullptr, &deletedMain);
        queue.Post(h);
        h->Release();
        queue.PostFromThread(Make(2, nullptr, &deletedWorker));
    }
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_TRUE(deletedMain);
    EXPECT_TRUE(deletedWorker);
}

// Workers post while the main thread keeps dispatching; every handler runs
// exactly once, on the main thread. Also run under ThreadSanitizer.
TEST(HandlersThreads, ManyThreadsEachHandlerRunsOnce)
{
    const int kThreads = 8;
    const int kPerThread = 300;
    std::vector<int> counts(kThreads * kPerThread, 0);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> wrongThread{0};

    class Counter : public Utils::CFunctionPtr
    {
    public:
        Counter(int* slot, std::thread::id mainId, std::atomic<int>* wrong) : m_pSlot(slot), m_MainId(mainId), m_pWrong(wrong) {}
        u64 invoke(u64, u64, u64) override
        {
            ++*m_pSlot;
            if (std::this_thread::get_id() != m_MainId)
                ++*m_pWrong;
            return 0;
        }

    private:
        int* m_pSlot;
        std::thread::id m_MainId;
        std::atomic<int>* m_pWrong;
    };

    Core::HandlersMgr* queue = Core::HandlersMgr::getInstance();
    std::atomic<int> running{kThreads};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                const int index = t * kPerThread + i;
                // A fresh wrapper whose only reference goes to the queue.
                queue->PostFromThread(new Utils::CFuncPtrWrapper(new Counter(&counts[index], mainThread, &wrongThread)),
                                      u32(index), 0, u64(index + 1));
                if (i % 50 == 0)
                    std::this_thread::yield();
            }
            --running;
        });
    }
    while (running.load() > 0)
        queue->Dispatch();
    for (std::thread& worker : workers)
        worker.join();
    queue->Dispatch();

    int nWrong = 0;
    for (int count : counts)
        nWrong += count != 1;
    EXPECT_EQ(nWrong, 0) << "handlers that did not run exactly once";
    EXPECT_EQ(wrongThread.load(), 0);
}
