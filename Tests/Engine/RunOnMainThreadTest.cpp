// Worker threads handing results to the main thread through the root: every
// handler runs exactly once, on the main thread, while the main thread keeps
// running end-of-frame dispatches. Also built under ThreadSanitizer
// (EngineThreadTests), so it uses nothing but the root's hand-over and the
// handler queue.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Tier0/Utils/util_Callback.h"

namespace {

const int WORKERS = 8;
const int HANDLERS_PER_WORKER = 200;

struct Results
{
    u64 Record(u64, u64, u64 nIndex)
    {
        ++m_Runs[size_t(nIndex)];
        if (std::this_thread::get_id() != m_MainThread)
            ++m_nOffMain;
        return 0;
    }

    std::thread::id m_MainThread = std::this_thread::get_id();
    std::vector<int> m_Runs = std::vector<int>(size_t(WORKERS * HANDLERS_PER_WORKER), 0); // main thread only
    int m_nOffMain = 0;
};

TEST(RunOnMainThreadTest, HandlersFromEightWorkersRunOnceEachOnTheMainThread)
{
    Results results;
    std::atomic<int> nFinished(0);
    std::vector<std::thread> workers;
    for (int w = 0; w < WORKERS; ++w) {
        workers.emplace_back([&results, &nFinished, w] {
            for (int i = 0; i < HANDLERS_PER_WORKER; ++i) {
                // The worker's fresh wrapper, handed over whole: it never touches it again.
                Core::Root::RunOnMainThread(
                    Utils::MakeCallback(&results, &Results::Record, u64(w * HANDLERS_PER_WORKER + i)), true);
            }
            nFinished.fetch_add(1);
        });
    }
    // The main thread's frames go on while the workers post.
    while (nFinished.load() < WORKERS)
        Core::HandlersMgr::getInstance()->Dispatch();
    for (std::thread& worker : workers)
        worker.join();
    Core::HandlersMgr::getInstance()->Dispatch();

    EXPECT_EQ(results.m_nOffMain, 0);
    for (size_t i = 0; i < results.m_Runs.size(); ++i)
        ASSERT_EQ(results.m_Runs[i], 1) << "handler " << i;
    EXPECT_TRUE(Core::Root::IsMainThread());
}

} // namespace
