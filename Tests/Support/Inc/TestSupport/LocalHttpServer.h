#pragma once
// A one-thread HTTP/1.1 server on 127.0.0.1 for tests of code that talks HTTP.
// Each request is answered with the text the handler returns for its path and
// the connection is closed; an empty answer holds the connection open without a
// reply until the client gives up or the server stops (a server that never answers).
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

struct SeenRequest
{
    std::string head; // request line and headers
    std::string body;
};

class LocalHttpServer
{
public:
    // Runs on the server's thread.
    typedef std::function<std::string(const std::string& path)> Handler;

    explicit LocalHttpServer(Handler handler);
    // Stops serving and closes the port: later connections are refused.
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:<port><path>".
    std::string Url(const std::string& path) const;
    int Port() const { return m_nPort; }
    std::vector<SeenRequest> Requests() const;

    // A whole response with a Content-Length header and the extra header lines ("Name: value\r\n").
    static std::string Reply(int status, const std::string& body, const std::string& extra = "");

private:
    void Serve();
    void Answer(int client);
    void HoldSilently(int client);

    Handler m_Handler;
    int m_nListen = -1;
    int m_nPort = 0;
    std::atomic<bool> m_bStop{false};
    mutable std::mutex m_Lock;
    std::vector<SeenRequest> m_Requests;
    std::thread m_Thread;
};

} // namespace TestSupport
