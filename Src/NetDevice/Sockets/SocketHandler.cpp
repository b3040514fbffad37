#include "NetDevice/Sockets/nd_SocketHandler.h"

#include <algorithm>
#include <cerrno>

#include "NetDevice/Sockets/nd_TcpSocket.h"
#include "Tier0/Utils/util_Debug.h"

namespace Nd {

SocketHandler::SocketHandler() = default;

SocketHandler::~SocketHandler()
{
    for (TcpSocket* socket : m_Sockets)
        delete socket;
}

void SocketHandler::Add(TcpSocket* socket)
{
    if (socket && std::find(m_Sockets.begin(), m_Sockets.end(), socket) == m_Sockets.end())
        m_Sockets.push_back(socket);
}

void SocketHandler::Select(long seconds, long microseconds)
{
    if (m_bSelecting) {
        Utils::LogError("SocketHandler::Select: called from a socket callback; ignored.");
        return;
    }
    m_bSelecting = true;
    m_Polls.clear();
    m_Polled.clear();
    bool connecting = false;
    for (TcpSocket* socket : m_Sockets) {
        if (socket->IsCloseAndDelete() || socket->m_nDescriptor < 0)
            continue;
        pollfd entry = {};
        entry.fd = socket->m_nDescriptor;
        entry.events = socket->GetPollEvents();
        m_Polls.push_back(entry);
        m_Polled.push_back(socket);
        connecting = connecting || socket->IsConnecting();
    }
    if (!m_Polls.empty()) {
        const long milliseconds = seconds * 1000 + (microseconds + 999) / 1000;
        const int ready = poll(m_Polls.data(), nfds_t(m_Polls.size()), int(milliseconds));
        // Sockets closed by an earlier callback of this poll get no more.
        for (size_t i = 0; ready > 0 && i < m_Polls.size(); ++i) {
            if (m_Polls[i].revents != 0 && !m_Polled[i]->IsCloseAndDelete())
                m_Polled[i]->HandlePollEvents(m_Polls[i].revents);
        }
    }
    if (connecting) {
        const auto now = std::chrono::steady_clock::now();
        for (TcpSocket* socket : m_Polled) {
            if (!socket->IsCloseAndDelete())
                socket->CheckConnectDeadline(now);
        }
    }
    CloseAndDeleteFinished();
    m_bSelecting = false;
}

void SocketHandler::CloseAndDeleteFinished()
{
    // Callbacks may add sockets or close others: index over the growing list.
    for (size_t i = 0; i < m_Sockets.size(); ++i) {
        TcpSocket* socket = m_Sockets[i];
        if (socket->m_bCloseAndDelete && socket->m_State == TcpSocket::CONNECTED && !socket->m_bDisconnectReported) {
            socket->m_bDisconnectReported = true;
            socket->OnDisconnect();
        }
    }
    m_Sockets.erase(std::remove_if(m_Sockets.begin(), m_Sockets.end(),
                                   [](TcpSocket* socket) {
                                       const bool finished = socket->m_bCloseAndDelete &&
                                                             (socket->m_State != TcpSocket::CONNECTED ||
                                                              socket->m_bDisconnectReported);
                                       if (finished)
                                           delete socket;
                                       return finished;
                                   }),
                    m_Sockets.end());
}

} // namespace Nd
