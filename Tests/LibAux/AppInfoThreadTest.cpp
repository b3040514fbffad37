// The main thread reads the settings while a query's worker fetches, parses
// and caches: it sees only what the main-thread step has merged. Also built
// and run under ThreadSanitizer.
#include <atomic>
#include <chrono>
#include <thread>

#include "AppInfoFixture.h"
#include "TestSupport/AppInfoReplies.h"
#include "TestSupport/LocalHttpServer.h"
#include "TestSupport/LogCapture.h"

using TestSupport::LocalHttpServer;

namespace {

class AppInfoThreads : public AppInfoTesting::AppInfoFixture
{
};

// Every getter once; the results must be those of an empty service.
void ReadEverything(const Aux::AppInfo& service)
{
    EXPECT_EQ(service.GetString("AppURL"), "");
    EXPECT_EQ(service.GetInt("NewAppRatio", 5), 5);
    EXPECT_TRUE(service.GetSettings().empty());
    EXPECT_EQ(service.GetTotalAppCount(), 20);
    EXPECT_TRUE(service.IsQueryRunning());
    EXPECT_FALSE(service.IsReplyLoaded());
}

} // namespace

TEST_F(AppInfoThreads, GettersDuringAQuerySeeOnlyWhatTheMainThreadStepMerged)
{
    std::atomic<bool> release{false};
    const std::string reply = TestSupport::SampleAppInfoReply();
    LocalHttpServer server([&](const std::string&) {
        while (!release.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return LocalHttpServer::Reply(200, reply);
    });
    TestSupport::LogCapture log;
    Aux::AppInfo service;
    service.AddQueryEntry(server.Url("/info"), -1);
    service.TryUpdate(20, 1);
    ASSERT_TRUE(service.IsQueryRunning());

    for (int i = 0; i < 200; ++i) {
        ReadEverything(service);
        // The worker took its own copy of the addresses.
        service.AddQueryEntry(server.Url("/later"), 3);
    }
    release = true;
    // Reading on while the worker parses and caches.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!log.has("Load appinfo.xml from internet.") && std::chrono::steady_clock::now() < deadline)
        ReadEverything(service);
    for (int i = 0; i < 200; ++i)
        ReadEverything(service);

    ASSERT_TRUE(FinishQuery(service));
    EXPECT_EQ(service.GetString("AppURL"), "https://store.example/app?id=1&lang=fr");
    EXPECT_EQ(service.GetInt("NewAppBtnPosY", 0), -30);
    EXPECT_EQ(service.GetTotalAppCount(), 12);
    EXPECT_TRUE(service.IsReplyLoaded());
    EXPECT_EQ(server.Requests().size(), 1u);
}
