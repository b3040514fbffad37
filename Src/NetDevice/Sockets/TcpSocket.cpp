#include "NetDevice/Sockets/nd_TcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "NetDevice/Sockets/nd_SocketHandler.h"
#include "Tier0/Utils/util_Debug.h"

namespace Nd {

TcpSocket::TcpSocket(SocketHandler& handler, size_t inputBytes, size_t outputBytes)
    : m_Handler(handler), m_Input(inputBytes), m_Output(outputBytes)
{
}

TcpSocket::~TcpSocket()
{
    CloseDescriptor();
}

void TcpSocket::CloseDescriptor()
{
    if (m_nDescriptor >= 0)
        close(m_nDescriptor);
    m_nDescriptor = -1;
}

bool TcpSocket::Open(const Utils::String& host, u16 port)
{
    if (m_State != IDLE) {
        Utils::LogError("TcpSocket::Open: the socket to [%s] was opened before.", m_RemoteAddress);
        return false;
    }
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    char service[8];
    snprintf(service, sizeof(service), "%u", unsigned(port));
    addrinfo* addresses = nullptr;
    const int resolved = getaddrinfo(host.c_str(), service, &hints, &addresses);
    if (resolved != 0) {
        Utils::LogError("TcpSocket::Open: cannot resolve [%s]: %s", host.c_str(), gai_strerror(resolved));
        return false;
    }
    int lastError = 0;
    for (const addrinfo* at = addresses; at && m_nDescriptor < 0; at = at->ai_next) {
        const int descriptor = socket(at->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
        if (descriptor < 0) {
            lastError = errno;
            continue;
        }
        if (connect(descriptor, at->ai_addr, at->ai_addrlen) != 0 && errno != EINPROGRESS) {
            lastError = errno;
            close(descriptor);
            continue;
        }
        m_nDescriptor = descriptor;
        if (getnameinfo(at->ai_addr, at->ai_addrlen, m_RemoteAddress, sizeof(m_RemoteAddress), nullptr, 0,
                        NI_NUMERICHOST) != 0)
            snprintf(m_RemoteAddress, sizeof(m_RemoteAddress), "%s", "0.0.0.0");
        m_nRemotePort = port;
    }
    freeaddrinfo(addresses);
    if (m_nDescriptor < 0) {
        Utils::LogError("TcpSocket::Open: cannot connect to [%s]:%u: %s", host.c_str(), unsigned(port),
                        strerror(lastError));
        return false;
    }
    m_State = CONNECTING;
    m_ConnectDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(m_nConnectTimeoutSeconds);
    return true;
}

bool TcpSocket::SendBuf(const void* bytes, size_t count)
{
    if (m_State != CONNECTED || m_bCloseAndDelete)
        return false;
    if (count == 0)
        return true;
    if (count > m_Output.GetSpace()) {
        Utils::LogError("TcpSocket::SendBuf: output buffer overflow, %zu bytes to [%s] dropped.", count,
                        m_RemoteAddress);
        return false;
    }
    const u8* rest = static_cast<const u8*>(bytes);
    size_t left = count;
    // Nothing queued ahead of them: try the bytes straight away.
    if (m_Output.GetLength() == 0) {
        const ssize_t sent = send(m_nDescriptor, rest, left, MSG_NOSIGNAL);
        if (sent > 0) {
            rest += sent;
            left -= size_t(sent);
        } else if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            Lose();
            return false;
        }
    }
    return m_Output.Write(rest, left);
}

short TcpSocket::GetPollEvents() const
{
    if (m_State == CONNECTING)
        return POLLOUT;
    short events = 0;
    if (m_Input.GetSpace() > 0)
        events |= POLLIN;
    if (m_Output.GetLength() > 0)
        events |= POLLOUT;
    return events;
}

void TcpSocket::HandlePollEvents(short events)
{
    if (m_State == CONNECTING) {
        if (events & (POLLOUT | POLLERR | POLLHUP)) {
            int error = 0;
            socklen_t length = sizeof(error);
            if (getsockopt(m_nDescriptor, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                error = errno;
            if (error == 0 && (events & POLLOUT))
                FinishConnect();
            else {
                Utils::Log("TcpSocket: connect to [%s]:%u failed: %s", m_RemoteAddress, unsigned(m_nRemotePort),
                           strerror(error ? error : ECONNREFUSED));
                FailConnect();
            }
        }
        return;
    }
    if (m_State != CONNECTED)
        return;
    if (events & (POLLIN | POLLHUP | POLLERR))
        ReceiveAll();
    if ((events & POLLOUT) && !m_bCloseAndDelete)
        FlushOutput();
}

void TcpSocket::CheckConnectDeadline(std::chrono::steady_clock::time_point now)
{
    if (m_State != CONNECTING || m_nConnectTimeoutSeconds <= 0 || now < m_ConnectDeadline)
        return;
    Utils::Log("TcpSocket: connect to [%s]:%u timed out after %d s.", m_RemoteAddress, unsigned(m_nRemotePort),
               m_nConnectTimeoutSeconds);
    FailConnect();
}

void TcpSocket::FinishConnect()
{
    m_State = CONNECTED;
    OnConnect();
}

void TcpSocket::FailConnect()
{
    m_State = CLOSED;
    CloseDescriptor();
    SetCloseAndDelete();
    OnConnectFailed();
}

void TcpSocket::ReceiveAll()
{
    while (m_State == CONNECTED && !m_bCloseAndDelete) {
        const size_t space = m_Input.GetSpace();
        if (space == 0)
            return; // the reader has not taken what is held; the rest waits in the system
        const ssize_t received = recv(m_nDescriptor, m_Input.PrepareWrite(), space, 0);
        if (received > 0) {
            m_Input.Commit(size_t(received));
            OnRead();
            if (size_t(received) < space)
                return; // took everything there was
            continue;
        }
        if (received < 0 && errno == EINTR)
            continue;
        if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        Lose(); // 0: the peer closed; otherwise an error
    }
}

void TcpSocket::FlushOutput()
{
    while (m_Output.GetLength() > 0) {
        const ssize_t sent = send(m_nDescriptor, m_Output.GetStart(), m_Output.GetLength(), MSG_NOSIGNAL);
        if (sent > 0) {
            m_Output.Remove(size_t(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        Lose();
        return;
    }
}

void TcpSocket::Lose()
{
    SetCloseAndDelete();
}

} // namespace Nd
