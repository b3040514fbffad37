// The service against a local server: the request, the cache and its
// fallback, the start and retry rules, and the getters.
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "AppInfoFixture.h"
#include "TestSupport/AppInfoReplies.h"
#include "TestSupport/CommandRun.h"
#include "TestSupport/LocalHttpServer.h"
#include "TestSupport/LogCapture.h"
#include "Tier0/Math/util_Random.h"
#include "Tier0/Net/util_HttpRequest.h"

using TestSupport::LocalHttpServer;

namespace {

class AppInfoService : public AppInfoTesting::AppInfoFixture
{
};

const char* const CACHED_REPLY = "<appinfo><totalapps>3</totalapps><app><url>cached</url></app></appinfo>";

std::string RequestPath(const TestSupport::SeenRequest& request)
{
    const size_t start = request.head.find(' ') + 1;
    return request.head.substr(start, request.head.find(' ', start) - start);
}

u32 FileMode(const std::string& path)
{
    struct stat info = {};
    return stat(path.c_str(), &info) == 0 ? u32(info.st_mode & 0777) : 0xFFFFFFFFu;
}

// The standard output and exit status of the probe run with the arguments,
// its standard error written to the file.
using ProbeRun = TestSupport::CommandRun;

ProbeRun RunProbe(const std::string& documents, const std::string& url, const std::string& errorFile)
{
    return TestSupport::RunCommand("ENGINE_DOCUMENTS_DIR='" + documents + "' ENGINE_NETWORK_REACHABLE=1 "
                                   "NO_PROXY=127.0.0.1 no_proxy=127.0.0.1 '" APPINFO_PROBE_PROGRAM "' "
                                   "--language fr --system-version 6.0 --device-type 4 --idiom pad "
                                   "--bundle-name 'My Game' --wait 60 '" + url + "' 2>'" + errorFile + "'");
}

std::string ReadText(const std::string& path)
{
    const std::vector<unsigned char> bytes = TestSupport::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// The sample reply read on a French pad of type 4 on system 6.0, written by hand.
const char* const SAMPLE_MAP = "total apps = 12\n"
                               "AdBannerAreaInfo = admob,iad\n"
                               "AdBannerEnabled = 1\n"
                               "AdBannerIsNowTesting = 0\n"
                               "AdBannerKeywords = game,action\n"
                               "AdBannerPlacementType = 6\n"
                               "AdBannerRequestInterval = 30\n"
                               "AdMobHitScope = 1,0,100\n"
                               "AdMobUnitID = ca-app-pub-1\n"
                               "AppURL = https://store.example/app?id=1&lang=fr\n"
                               "AppleAdHitScope = 1,0,49\n"
                               "FacebookAppKey = fb-key\n"
                               "FacebookAppSecret = ********\n"
                               "FlurryID = FLURRY-PHONE\n"
                               "MoreGameType = 2\n"
                               "MoreGameURL = https://more.example/fr\n"
                               "NewAppBtnPosX = 12\n"
                               "NewAppBtnPosY = -30\n"
                               "NewAppEnabled = 1\n"
                               "NewAppRatio = 30\n"
                               "NewAppURL = https://new.example/fr\n"
                               "PnsEnabled = 1\n"
                               "PostReview = 1\n"
                               "ReviewURL = https://review.example/\n"
                               "UpdatorBtnCancel = Plus tard\n"
                               "UpdatorBtnOkay = Update\n"
                               "UpdatorForced = 0\n"
                               "UpdatorState = 1\n"
                               "UpdatorTitle = Nouvelle version\n"
                               "UpdatorVersion = 2.0\n"
                               "WeiBoAppKey = wb-key\n"
                               "WeiBoAppSecret = ********\n";

} // namespace

TEST_F(AppInfoService, TheProbeShowsTheSampleMapFromTheServerAndThenFromTheCache)
{
    const std::string reply = TestSupport::SampleAppInfoReply();
    const std::string errors = DocumentsFolder() + "/probe-errors.txt";
    std::string url;
    {
        LocalHttpServer server([&](const std::string&) { return LocalHttpServer::Reply(200, reply); });
        url = server.Url("/phppages/appinfos/ios_store/app_get_info.php");
        const ProbeRun run = RunProbe(DocumentsFolder(), url, errors);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, SAMPLE_MAP);
        const std::vector<TestSupport::SeenRequest> requests = server.Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].body, "appname=" + Utils::HttpRequest::EscapeFormValue(AppInfoTesting::BUNDLE_NAME));
        EXPECT_EQ(requests[0].body, "appname=My%20Game");
        EXPECT_EQ(RequestPath(requests[0]), "/phppages/appinfos/ios_store/app_get_info.php");
    }
    const std::string firstErrors = ReadText(errors);
    EXPECT_NE(firstErrors.find("Load appinfo.xml from internet."), std::string::npos) << firstErrors;
    EXPECT_EQ(ReadCache(), reply) << "cached byte for byte";
    EXPECT_EQ(FileMode(CachePath()), 0600u);
    EXPECT_FALSE(TestSupport::FileExists(CachePath() + ".tmp"));

    // The server is gone: the same map comes from the cache, which stays as it was.
    const ProbeRun fromCache = RunProbe(DocumentsFolder(), url, errors);
    EXPECT_EQ(fromCache.status, 0);
    EXPECT_EQ(fromCache.out, SAMPLE_MAP);
    const std::string secondErrors = ReadText(errors);
    EXPECT_NE(secondErrors.find("Load appinfo.xml from disk."), std::string::npos) << secondErrors;
    EXPECT_EQ(ReadCache(), reply);
    for (const std::string& log : {firstErrors, secondErrors}) {
        EXPECT_EQ(log.find("wb-secret"), std::string::npos) << "secrets are never logged";
        EXPECT_EQ(log.find("fb-secret"), std::string::npos) << "secrets are never logged";
    }
}

TEST_F(AppInfoService, ARefusedAnswerFallsBackToTheCacheAndKeepsIt)
{
    struct Case { const char* what; std::string response; };
    const std::vector<Case> cases = {
        {"another root", LocalHttpServer::Reply(200, "<html><body>appinfo</body></html>")},
        {"an error status with a good body", LocalHttpServer::Reply(500, TestSupport::SampleAppInfoReply())},
        {"an empty body", LocalHttpServer::Reply(200, "")},
        {"not XML", LocalHttpServer::Reply(200, "appinfo=1")},
        {"a body above the cap",
         LocalHttpServer::Reply(200, "<appinfo>" + std::string(Aux::MAX_APPINFO_REPLY_BYTES, ' ') + "</appinfo>")},
    };
    for (const Case& c : cases) {
        WriteCache(CACHED_REPLY);
        LocalHttpServer server([&](const std::string&) { return c.response; });
        TestSupport::LogCapture log;
        Aux::AppInfo service;
        service.AddQueryEntry(server.Url("/info"), -1);
        service.TryUpdate(20, 1);
        ASSERT_TRUE(FinishQuery(service)) << c.what;
        EXPECT_EQ(server.Requests().size(), 1u) << c.what;
        EXPECT_TRUE(log.has("Load appinfo.xml from disk.")) << c.what;
        EXPECT_TRUE(service.IsReplyLoaded()) << c.what;
        EXPECT_EQ(service.GetString("AppURL"), "cached") << c.what;
        EXPECT_EQ(service.GetTotalAppCount(), 3) << c.what;
        EXPECT_EQ(ReadCache(), CACHED_REPLY) << c.what;
    }
}

TEST_F(AppInfoService, WithoutACacheAFailedQueryLoadsNothingAndTheNextResumeRetries)
{
    std::atomic<int> status{500};
    LocalHttpServer server([&](const std::string&) {
        return LocalHttpServer::Reply(status.load(), "<appinfo><app><url>fresh</url></app></appinfo>");
    });
    TestSupport::LogCapture log;
    Aux::AppInfo service;
    service.AddQueryEntry(server.Url("/info"), -1);
    service.TryUpdate(20, 1);
    EXPECT_TRUE(service.IsQueryRunning());
    ASSERT_TRUE(FinishQuery(service));
    EXPECT_FALSE(service.IsReplyLoaded());
    EXPECT_TRUE(service.GetSettings().empty());
    EXPECT_EQ(service.GetInt("NewAppRatio", 42), 42);
    EXPECT_FALSE(log.contains("Load appinfo.xml"));
    EXPECT_FALSE(TestSupport::FileExists(CachePath()));
    EXPECT_EQ(service.GetTotalAppCount(), 20);

    status = 200;
    log.clear();
    service.OnResume();
    EXPECT_TRUE(log.has("AppInfo::OnResume()"));
    ASSERT_TRUE(FinishQuery(service));
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_TRUE(service.IsReplyLoaded());
    EXPECT_EQ(service.GetString("AppURL"), "fresh");
    EXPECT_EQ(service.GetTotalAppCount(), 20) << "no totalapps: the count stays";

    // Loaded: a return to the foreground does nothing and says nothing.
    log.clear();
    service.OnResume();
    EXPECT_FALSE(service.IsQueryRunning());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(AppInfoService, OnResumeAndTryUpdateStartNothingWhileAQueryRuns)
{
    std::atomic<bool> release{false};
    LocalHttpServer server([&](const std::string&) {
        while (!release.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return LocalHttpServer::Reply(200, "<appinfo/>");
    });
    TestSupport::LogCapture log;
    Aux::AppInfo service;
    service.AddQueryEntry(server.Url("/info"), -1);
    service.TryUpdate(20, 1);
    ASSERT_TRUE(service.IsQueryRunning());
    service.OnResume();
    service.TryUpdate(5, 0);
    EXPECT_FALSE(log.has("AppInfo::OnResume()"));
    EXPECT_TRUE(log.has("AppInfo::TryUpdate ignored: a query is running."));
    EXPECT_EQ(service.GetTotalAppCount(), 5) << "the count and the flags are stored all the same";
    EXPECT_EQ(service.GetFlags(), 0u);
    release = true;
    ASSERT_TRUE(FinishQuery(service));
    EXPECT_EQ(server.Requests().size(), 1u) << "one query only";
    EXPECT_TRUE(service.IsReplyLoaded()) << "a document without children counts as loaded";
    EXPECT_EQ(ReadCache(), "<appinfo/>");
}

TEST_F(AppInfoService, WithoutNetworkOrAddressesNothingStarts)
{
    LocalHttpServer server([](const std::string&) { return LocalHttpServer::Reply(200, "<appinfo/>"); });
    TestSupport::LogCapture log;
    Aux::AppInfo service;

    // No addresses: only the count and the flags, silently; a resume hands them back.
    service.TryUpdate(7, 3);
    EXPECT_FALSE(service.IsQueryRunning());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(service.GetTotalAppCount(), 7);
    EXPECT_EQ(service.GetFlags(), 3u);
    service.OnResume();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"AppInfo::OnResume()"});
    EXPECT_EQ(service.GetTotalAppCount(), 7);
    EXPECT_EQ(service.GetFlags(), 3u);

    Reachable().Set("0");
    log.clear();
    service.AddQueryEntry(server.Url("/info"), -1);
    service.TryUpdate(20, 1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"AppInfo::TryUpdate Failed @ Utils::InternetUtil::networkReachable()"});
    EXPECT_FALSE(service.IsQueryRunning());
    EXPECT_EQ(service.GetTotalAppCount(), 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(server.Requests().empty());

    // The network is back: the next return to the foreground queries.
    Reachable().Set("1");
    service.OnResume();
    ASSERT_TRUE(FinishQuery(service));
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(service.IsReplyLoaded());
}

TEST_F(AppInfoService, TheAddressFollowsTheDeviceLanguage)
{
    struct Entry { const char* path; i32 language; };
    struct Case { const char* what; std::vector<Entry> entries; std::vector<std::string> allowed; };
    const i32 FR = 1, DE = 2;
    const std::vector<Case> cases = {
        {"the language's entries first", {{"/any", -1}, {"/fr", FR}, {"/de", DE}, {"/fr2", FR}}, {"/fr", "/fr2"}},
        {"an empty address hands on to every language", {{"", FR}, {"/any", -1}, {"/de", DE}}, {"/any"}},
        {"any entry when nothing else fits", {{"/de", DE}, {"/de2", DE}}, {"/de", "/de2"}},
        {"every-language entries", {{"/a", -1}, {"/b", -1}}, {"/a", "/b"}},
    };
    LocalHttpServer server([](const std::string&) { return LocalHttpServer::Reply(200, "<appinfo/>"); });
    // The worker draws from its own generator: the main thread's sequence stays as seeded.
    Utils::Random::Seed(42);
    size_t seen = 0;
    for (const Case& c : cases) {
        Aux::AppInfo service;
        for (const Entry& entry : c.entries)
            service.AddQueryEntry(*entry.path ? server.Url(entry.path) : Utils::String(), entry.language);
        service.TryUpdate(20, 1);
        ASSERT_TRUE(FinishQuery(service)) << c.what;
        const std::vector<TestSupport::SeenRequest> requests = server.Requests();
        ASSERT_EQ(requests.size(), seen + 1) << c.what;
        const std::string path = RequestPath(requests[seen++]);
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), path), c.allowed.end()) << c.what << ": " << path;
    }
    EXPECT_EQ(Utils::Random::Generator().randInt(), u32(std::mt19937(42)()));

    // A single entry with an empty address: the request fails and the cache serves.
    WriteCache(CACHED_REPLY);
    TestSupport::LogCapture log;
    Aux::AppInfo service;
    service.AddQueryEntry("", -1);
    service.TryUpdate(20, 1);
    ASSERT_TRUE(FinishQuery(service));
    EXPECT_TRUE(log.has("AppInfo start query with URL []"));
    EXPECT_TRUE(log.has("Load appinfo.xml from disk."));
    EXPECT_EQ(service.GetString("AppURL"), "cached");
}

TEST_F(AppInfoService, TheBundleNameIsPostedAsOneFormValue)
{
    Utils::SystemInfo::getInstance()->SetAppName("Tom & Jerry=1+2");
    LocalHttpServer server([](const std::string&) { return LocalHttpServer::Reply(200, "<appinfo/>"); });
    Aux::AppInfo service;
    service.AddQueryEntry(server.Url("/info"), -1);
    service.TryUpdate(20, 1);
    ASSERT_TRUE(FinishQuery(service));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].body, "appname=Tom%20%26%20Jerry%3D1%2B2");
}

TEST_F(AppInfoService, ALaterAnswerAddsKeysButChangesNone)
{
    std::atomic<int> round{0};
    LocalHttpServer server([&](const std::string&) {
        return LocalHttpServer::Reply(200, round.load() == 0
            ? "<appinfo><totalapps>7</totalapps><app><version current=\"2.0\"/></app></appinfo>"
            : "<appinfo><totalapps>9</totalapps><app><version current=\"3.0\"/><url>u</url></app></appinfo>");
    });
    Aux::AppInfo service;
    service.AddQueryEntry(server.Url("/info"), -1);
    service.TryUpdate(20, 1);
    ASSERT_TRUE(FinishQuery(service));
    EXPECT_EQ(service.GetTotalAppCount(), 7);
    round = 1;
    service.TryUpdate(20, 1);
    ASSERT_TRUE(FinishQuery(service));
    EXPECT_EQ(service.GetString("UpdatorVersion"), "2.0");
    EXPECT_EQ(service.GetString("AppURL"), "u");
    EXPECT_EQ(service.GetTotalAppCount(), 9);
}

TEST_F(AppInfoService, GettersReadWholeValuesAndCreateNothing)
{
    WriteCache("<appinfo><app><moregame type=\"-5\"/><newapp enabled=\"12\" ratio=\"12abc\"/>"
               "<version current=\"\" ready=\" 3\"/></app></appinfo>");
    Aux::AppInfo service;
    service.AddQueryEntry("", -1); // fails at once: the cache serves
    service.TryUpdate(20, 1);
    ASSERT_TRUE(FinishQuery(service));
    struct Case { const char* key; i32 value; };
    const Case cases[] = {{"MoreGameType", -5}, {"NewAppEnabled", 12}, {"NewAppRatio", 77},
                          {"UpdatorVersion", 77}, {"UpdatorState", 3}, {"Missing", 77}};
    for (const Case& c : cases)
        EXPECT_EQ(service.GetInt(c.key, 77), c.value) << c.key;
    const size_t count = service.GetSettings().size();
    EXPECT_EQ(service.GetString("NewAppRatio"), "12abc");
    EXPECT_EQ(service.GetString("Missing"), "");
    EXPECT_EQ(&service.GetString("Missing"), &service.GetString("Other"));
    EXPECT_EQ(service.GetSettings().size(), count);
}

TEST_F(AppInfoService, ACacheThatCannotBeWrittenKeepsTheLastCopyAndTheSettings)
{
    WriteCache(CACHED_REPLY);
    // A folder in the temporary file's place makes the write fail, whoever runs the test.
    ASSERT_EQ(mkdir((CachePath() + ".tmp").c_str(), 0700), 0);
    LocalHttpServer server([](const std::string&) {
        return LocalHttpServer::Reply(200, "<appinfo><app><url>fresh</url></app></appinfo>");
    });
    TestSupport::LogCapture log;
    Aux::AppInfo service;
    service.AddQueryEntry(server.Url("/info"), -1);
    service.TryUpdate(20, 1);
    ASSERT_TRUE(FinishQuery(service));
    EXPECT_TRUE(log.has("AppInfo cannot write [appinfo.xml]; the last copy stays."));
    EXPECT_TRUE(service.IsReplyLoaded());
    EXPECT_EQ(service.GetString("AppURL"), "fresh");
    EXPECT_EQ(ReadCache(), CACHED_REPLY);
}

TEST_F(AppInfoService, ACacheAboveTheCapIsNotRead)
{
    WriteCache("<appinfo>" + std::string(Aux::MAX_APPINFO_REPLY_BYTES, ' ') + "</appinfo>");
    TestSupport::LogCapture log;
    Aux::AppInfo service;
    service.AddQueryEntry("", -1);
    service.TryUpdate(20, 1);
    ASSERT_TRUE(FinishQuery(service));
    EXPECT_FALSE(service.IsReplyLoaded());
    EXPECT_TRUE(log.contains("AppInfo refused [appinfo.xml]"));
}

TEST_F(AppInfoService, AServerThatNeverAnswersFallsBackWithinTheTimeOutAndTerminateWaitsForIt)
{
    WriteCache(CACHED_REPLY);
    LocalHttpServer server([](const std::string&) { return std::string(); }); // holds the line
    TestSupport::LogCapture log;
    Aux::AppInfo service;
    service.AddQueryEntry(server.Url("/info"), -1);
    const auto start = std::chrono::steady_clock::now();
    service.TryUpdate(20, 1);
    ASSERT_TRUE(service.IsQueryRunning());
    service.OnTerminate(); // returns once the worker is gone
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(log.has("Load appinfo.xml from disk.")) << "the worker finished before OnTerminate returned";
    EXPECT_LE(waited, std::chrono::seconds(Utils::HttpRequest::TOTAL_TIMEOUT + 10));
    ASSERT_TRUE(FinishQuery(service, 5));
    EXPECT_EQ(service.GetString("AppURL"), "cached");
}
