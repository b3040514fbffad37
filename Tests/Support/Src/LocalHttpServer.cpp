#include "TestSupport/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace TestSupport {

namespace {

const int POLL_MILLISECONDS = 20;

} // namespace

LocalHttpServer::LocalHttpServer(Handler handler) : m_Handler(std::move(handler))
{
    m_nListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (m_nListen < 0 || bind(m_nListen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(m_nListen, reinterpret_cast<sockaddr*>(&address), &length) != 0 || listen(m_nListen, 8) != 0) {
        if (m_nListen >= 0)
            close(m_nListen);
        throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
    }
    m_nPort = ntohs(address.sin_port);
    m_Thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    m_bStop = true;
    m_Thread.join();
    close(m_nListen);
}

std::string LocalHttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_nPort) + path;
}

std::vector<SeenRequest> LocalHttpServer::Requests() const
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Requests;
}

std::string LocalHttpServer::Reply(int status, const std::string& body, const std::string& extra)
{
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

void LocalHttpServer::Serve()
{
    while (!m_bStop) {
        pollfd wait = {m_nListen, POLLIN, 0};
        if (poll(&wait, 1, POLL_MILLISECONDS) <= 0)
            continue;
        const int client = accept4(m_nListen, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            Answer(client);
            close(client);
        }
    }
}

void LocalHttpServer::Answer(int client)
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
    if (reply.empty()) {
        HoldSilently(client);
        return;
    }
    for (size_t sent = 0; sent < reply.size();) {
        const ssize_t put = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (put <= 0)
            break;
        sent += size_t(put);
    }
}

void LocalHttpServer::HoldSilently(int client)
{
    char buffer[256];
    while (!m_bStop) {
        pollfd wait = {client, POLLIN, 0};
        if (poll(&wait, 1, POLL_MILLISECONDS) <= 0)
            continue;
        if (recv(client, buffer, sizeof(buffer), 0) <= 0)
            return; // the client gave up
    }
}

} // namespace TestSupport
