#include <gtest/gtest.h>

#include <sys/socket.h>

#include <cstdlib>

#include "TestSupport/LocalHttpServer.h"
#include "Tier0/Net/util_HttpRequest.h"
#include "Tier0/Net/util_InternetUtil.h"

namespace {

using TestSupport::LocalHttpServer;
using TestSupport::SeenRequest;

std::string Post(const std::string& url, const std::string& body, u32 maxReply = 0, long* status = nullptr)
{
    // The test server is local; no proxy may stand in between.
    setenv("NO_PROXY", "127.0.0.1", 1);
    setenv("no_proxy", "127.0.0.1", 1);
    Utils::HttpRequest* request = Utils::HttpRequest::Create();
    if (maxReply)
        request->SetMaxReplySize(maxReply);
    Utils::DataBlob* blob = request->Post(url, body);
    if (status)
        *status = request->GetLastStatus();
    request->Release();
    EXPECT_NE(blob, nullptr) << "never null";
    if (!blob)
        return "<null>";
    const std::string text(reinterpret_cast<const char*>(blob->GetData()), blob->GetSize());
    blob->Release();
    return text;
}

} // namespace

TEST(HttpRequest, PostsTheFormAndAnswersTheReplyBody)
{
    LocalHttpServer server([](const std::string&) { return LocalHttpServer::Reply(200, "<appinfo/>"); });
    const std::string body = "appname=" + Utils::HttpRequest::EscapeFormValue("Vozurur Game&x=1");
    EXPECT_EQ(body, "appname=Vozurur%20Game%26x%3D1");
    EXPECT_EQ(Post(server.Url("/info"), body), "<appinfo/>");
    const std::vector<SeenRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].head.compare(0, 11, "POST /info "), 0) << requests[0].head;
    EXPECT_NE(requests[0].head.find("application/x-www-form-urlencoded"), std::string::npos);
    EXPECT_EQ(requests[0].body, body);
}

TEST(HttpRequest, FailuresAnswerAnEmptyBlob)
{
    LocalHttpServer server([](const std::string& path) {
        if (path == "/empty")
            return LocalHttpServer::Reply(200, "");
        if (path == "/missing")
            return LocalHttpServer::Reply(404, "not here");
        if (path == "/error")
            return LocalHttpServer::Reply(500, "broken");
        if (path == "/big")
            return LocalHttpServer::Reply(200, std::string(5000, 'b'));
        if (path == "/moved")
            return LocalHttpServer::Reply(302, "", "Location: /final\r\n");
        if (path == "/final")
            return LocalHttpServer::Reply(200, "arrived");
        if (path == "/to-file")
            return LocalHttpServer::Reply(302, "", "Location: file:///etc/hostname\r\n");
        if (path == "/loop")
            return LocalHttpServer::Reply(302, "", "Location: /loop\r\n");
        return LocalHttpServer::Reply(400, "");
    });

    struct Case { const char* path; u32 maxReply; const char* answer; long status; };
    const Case cases[] = {
        {"/empty", 0, "", 200},
        {"/missing", 0, "", 404},
        {"/error", 0, "", 500},
        {"/big", 1000, "", 200},
        {"/big", 0, nullptr, 200},
        {"/moved", 0, "arrived", 200},
        {"/to-file", 0, "", 302},
        {"/loop", 0, "", 302},
    };
    for (const Case& c : cases) {
        long status = 0;
        const std::string answer = Post(server.Url(c.path), "a=1", c.maxReply, &status);
        if (c.answer) {
            EXPECT_EQ(answer, c.answer) << c.path;
        } else {
            EXPECT_EQ(answer.size(), 5000u) << c.path;
        }
        EXPECT_EQ(status, c.status) << c.path;
    }
    const size_t loops = server.Requests().size();
    EXPECT_LE(loops, 30u) << "redirects are limited";
}

TEST(HttpRequest, RefusedConnectionAndOtherSchemes)
{
    // A port that was just free and is closed now.
    int port = 0;
    {
        LocalHttpServer server([](const std::string&) { return std::string(); });
        port = server.Port();
    }
    EXPECT_EQ(Post("http://127.0.0.1:" + std::to_string(port) + "/", "a=1"), "");
    EXPECT_EQ(Post("file:///etc/hostname", "a=1"), "");
    EXPECT_EQ(Post("", "a=1"), "");
}

namespace {

std::vector<std::string> g_Opened;

bool RecordOpen(const Utils::String& url)
{
    g_Opened.push_back(url);
    return true;
}

} // namespace

TEST(OpenURL, OnlyHttpAndHttpsReachTheSystem)
{
    g_Opened.clear();
    const Utils::OpenURLHandler previous = Utils::SetOpenURLHandler(RecordOpen);
    struct Case { const char* url; bool opens; };
    const Case cases[] = {
        {"https://example.org/app", true},
        {"HTTP://example.org", true},
        {"http://example.org/a?b=c&d=e", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"itms-apps://store/app", false},
        {"-help", false},
        {"http://", false},
        {"http:///path", false},
        {"http://exa mple.org", false},
        {"http://example.org/\n--flag", false},
        {"https://example.org/; rm -rf ~", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::OpenURL(c.url), c.opens) << c.url;
    EXPECT_EQ(g_Opened, (std::vector<std::string>{"https://example.org/app", "HTTP://example.org",
                                                   "http://example.org/a?b=c&d=e"}));
    Utils::SetOpenURLHandler(previous);
}

TEST(InternetUtil, UsableInterfaces)
{
    struct Case { unsigned flags; int family; bool usable; };
    const Case cases[] = {
        {0x1 /*IFF_UP*/, AF_INET, true},
        {0x1, AF_INET6, true},
        {0x1 | 0x8 /*IFF_LOOPBACK*/, AF_INET, false},
        {0x0, AF_INET, false},
        {0x1, AF_PACKET, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::InternetUtil::IsUsableInterface(c.flags, c.family), c.usable);
    // The machine's own answer is whatever its interfaces say; it must not fail.
    (void)Utils::InternetUtil::networkReachable();
}

TEST(InternetUtil, EnvironmentOverridesTheInterfaceCheck)
{
    const char* saved = getenv(Utils::InternetUtil::REACHABLE_OVERRIDE);
    const std::string keep = saved ? saved : "";
    setenv(Utils::InternetUtil::REACHABLE_OVERRIDE, "1", 1);
    EXPECT_TRUE(Utils::InternetUtil::networkReachable());
    setenv(Utils::InternetUtil::REACHABLE_OVERRIDE, "0", 1);
    EXPECT_FALSE(Utils::InternetUtil::networkReachable());
    // Any other value leaves the answer to the interfaces.
    unsetenv(Utils::InternetUtil::REACHABLE_OVERRIDE);
    const bool byInterfaces = Utils::InternetUtil::networkReachable();
    setenv(Utils::InternetUtil::REACHABLE_OVERRIDE, "yes", 1);
    EXPECT_EQ(Utils::InternetUtil::networkReachable(), byInterfaces);
    if (saved)
        setenv(Utils::InternetUtil::REACHABLE_OVERRIDE, keep.c_str(), 1);
    else
        unsetenv(Utils::InternetUtil::REACHABLE_OVERRIDE);
}
