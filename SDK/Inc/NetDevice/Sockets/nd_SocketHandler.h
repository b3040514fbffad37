#pragma once
// Owns a set of TCP sockets and polls them: one Select looks at every socket's
// readiness once, runs the sockets' callbacks, then closes and deletes the
// sockets that asked for it. Nothing runs between Selects, so a program that
// selects once a frame without waiting keeps all socket work on its own thread.
#include <poll.h>

#include <cstddef>
#include <vector>

namespace Nd {

class TcpSocket;

class SocketHandler
{
public:
    SocketHandler();
    // Deletes every socket it still holds, without callbacks.
    ~SocketHandler();
    SocketHandler(const SocketHandler&) = delete;
    SocketHandler& operator=(const SocketHandler&) = delete;

    // Takes the socket over (an opened socket; also from inside a callback).
    void Add(TcpSocket* socket);
    // One poll of every socket, waiting at most the given time (0, 0: not at
    // all); every callback runs inside it. A call from inside a callback is
    // refused (logged): a socket's queues do not change while it is served.
    void Select(long seconds, long microseconds);
    // Sockets held, closing ones included until their Select ends.
    size_t GetCount() const { return m_Sockets.size(); }

private:
    void CloseAndDeleteFinished();

    std::vector<TcpSocket*> m_Sockets;
    std::vector<pollfd> m_Polls;    // reused from Select to Select
    std::vector<TcpSocket*> m_Polled; // the socket of each entry of m_Polls
    bool m_bSelecting = false;
};

} // namespace Nd
