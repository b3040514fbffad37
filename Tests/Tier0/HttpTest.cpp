#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "Tier0/Net/util_HttpRequest.h"
#include "Tier0/Net/util_InternetUtil.h"

namespace {

struct SeenRequest
{
    std::string head; // request line and headers
    std::string body;
};

// A one-thread HTTP/1.1 server on 127.0.0.1 that answers each request with the
// text the handler returns for its path, then closes the connection.
class LocalServer
{
public:
    typedef std::function<std::string(const std::string& path)> Handler;

    explicit LocalServer(Handler handler) : m_Handler(std::move(handler))
    {
        m_nListen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        bind(m_nListen, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(m_nListen, reinterpret_cast<sockaddr*>(&address), &length);
        m_nPort = ntohs(address.sin_port);
        listen(m_nListen, 8);
        m_Thread = std::thread([this] { Serve(); });
    }

    ~LocalServer()
    {
        m_bStop = true;
        m_Thread.join();
        close(m_nListen);
    }

    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_nPort) + path;
    }

    std::vector<SeenRequest> Requests()
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        return m_Requests;
    }

    static std::string Reply(int status, const std::string& body, const std::string& extra = "")
    {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + extra + "\r\n" + body;
    }

private:
    void Serve()
    {
        while (!m_bStop) {
            pollfd wait = {m_nListen, POLLIN, 0};
            if (poll(&wait, 1, 20) <= 0)
                continue;
            const int client = accept(m_nListen, nullptr, nullptr);
            if (client >= 0) {
                Answer(client);
                close(client);
            }
        }
    }

    void Answer(int client)
    {
        std::string data;
        char buffer[4096];
        size_t headEnd;
        while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t got = recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return;
            data.append(buffer, size_t(got));
        }
        SeenRequest request;
        request.head = data.substr(0, headEnd);
        size_t length = 0;
        const size_t at = request.head.find("Content-Length: ");
        if (at != std::string::npos)
            length = std::stoul(request.head.substr(at + 16));
        request.body = data.substr(headEnd + 4);
        while (request.body.size() < length) {
            const ssize_t got = recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0)
                break;
            request.body.append(buffer, size_t(got));
        }
        const std::string line = request.head.substr(0, request.head.find("\r\n"));
        const std::string path = line.substr(line.find(' ') + 1, line.rfind(' ') - line.find(' ') - 1);
        {
            std::lock_guard<std::mutex> hold(m_Lock);
            m_Requests.push_back(request);
        }
        const std::string reply = m_Handler(path);
        for (size_t sent = 0; sent < reply.size();) {
            const ssize_t put = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (put <= 0)
                break;
            sent += size_t(put);
        }
    }

    Handler m_Handler;
    int m_nListen = -1;
    int m_nPort = 0;
    std::atomic<bool> m_bStop{false};
    std::mutex m_Lock;
    std::vector<SeenRequest> m_Requests;
    std::thread m_Thread;
};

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
    LocalServer server([](const std::string&) { return LocalServer::Reply(200, "<appinfo/>"); });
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
    LocalServer server([](const std::string& path) {
        if (path == "/empty")
            return LocalServer::Reply(200, "");
        if (path == "/missing")
            return LocalServer::Reply(404, "not here");
        if (path == "/error")
            return LocalServer::Reply(500, "broken");
        if (path == "/big")
            return LocalServer::Reply(200, std::string(5000, 'b'));
        if (path == "/moved")
            return LocalServer::Reply(302, "", "Location: /final\r\n");
        if (path == "/final")
            return LocalServer::Reply(200, "arrived");
        if (path == "/to-file")
            return LocalServer::Reply(302, "", "Location: file:///etc/hostname\r\n");
        if (path == "/loop")
            return LocalServer::Reply(302, "", "Location: /loop\r\n");
        return LocalServer::Reply(400, "");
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
        LocalServer server([](const std::string&) { return std::string(); });
        port = std::stoi(server.Url("").substr(17));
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
