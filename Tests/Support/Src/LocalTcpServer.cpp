#include "TestSupport/LocalTcpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace TestSupport {

namespace {

// Milliseconds left until the deadline (0 when passed).
int Remaining(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

bool WaitReadable(int descriptor, int milliseconds)
{
    pollfd entry = {descriptor, POLLIN, 0};
    return poll(&entry, 1, milliseconds) > 0;
}

} // namespace

LocalTcpServer::LocalTcpServer()
{
    m_nListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_nListen < 0 || bind(m_nListen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(m_nListen, reinterpret_cast<sockaddr*>(&address), &length) != 0 || listen(m_nListen, 16) != 0) {
        if (m_nListen >= 0)
            close(m_nListen);
        throw std::runtime_error("LocalTcpServer: cannot listen on 127.0.0.1");
    }
    m_nPort = ntohs(address.sin_port);
}

LocalTcpServer::~LocalTcpServer()
{
    for (int connection : m_Connections)
        close(connection);
    StopListening();
}

void LocalTcpServer::StopListening()
{
    if (m_nListen >= 0)
        close(m_nListen);
    m_nListen = -1;
}

int LocalTcpServer::Accept(int milliseconds)
{
    if (m_nListen < 0 || !WaitReadable(m_nListen, milliseconds))
        return -1;
    const int connection = accept4(m_nListen, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return -1;
    const int on = 1;
    setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    m_Connections.push_back(connection);
    return connection;
}

bool LocalTcpServer::Send(int connection, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t wrote = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        sent += size_t(wrote);
    }
    return true;
}

bool LocalTcpServer::Send(int connection, const std::vector<unsigned char>& bytes)
{
    return Send(connection, std::string(bytes.begin(), bytes.end()));
}

std::string LocalTcpServer::Receive(int connection, size_t count, int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::string received;
    char chunk[4096];
    while (received.size() < count && WaitReadable(connection, Remaining(deadline))) {
        const ssize_t got = recv(connection, chunk, std::min(sizeof(chunk), count - received.size()), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        received.append(chunk, size_t(got));
    }
    return received;
}

bool LocalTcpServer::WaitForClose(int connection, int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    char chunk[4096];
    while (WaitReadable(connection, Remaining(deadline))) {
        const ssize_t got = recv(connection, chunk, sizeof(chunk), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return true;
    }
    return false;
}

void LocalTcpServer::Close(int connection)
{
    const auto found = std::find(m_Connections.begin(), m_Connections.end(), connection);
    if (found == m_Connections.end())
        return;
    close(connection);
    m_Connections.erase(found);
}

} // namespace TestSupport
