#pragma once
// A non-blocking TCP client socket over POSIX sockets. Open resolves the host
// and starts the connect; everything after that (the connect's outcome, data
// arriving, the peer going away, queued bytes going out) happens inside its
// socket handler's Select, which calls the virtual operations below. The
// handler owns every socket added to it and deletes it once it is closed.
#include <chrono>

#include "NetDevice/Sockets/nd_SocketBuffer.h"
#include "Tier0/Utils/util_String.h"

namespace Nd {

class SocketHandler;

class TcpSocket
{
public:
    // Input and output queues of the given capacities.
    TcpSocket(SocketHandler& handler, size_t inputBytes, size_t outputBytes);
    // Closes the descriptor; no callback runs.
    virtual ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Resolves the host (name or numeric address) and starts a non-blocking
    // connect to the first address that takes one. False, with a logged reason,
    // when the host does not resolve or no connect could start.
    bool Open(const Utils::String& host, u16 port);
    // Seconds from Open until a connect still pending counts as failed.
    void SetConnectTimeout(int seconds) { m_nConnectTimeoutSeconds = seconds; }
    int GetConnectTimeout() const { return m_nConnectTimeoutSeconds; }

    // Queues the bytes for sending, all or none: false, with a logged error,
    // when the output queue cannot take them or the socket is not connected.
    bool SendBuf(const void* bytes, size_t count);

    // Asks the handler to close and delete the socket at the end of its current
    // or next Select; a connected socket gets its OnDisconnect first.
    void SetCloseAndDelete() { m_bCloseAndDelete = true; }
    bool IsCloseAndDelete() const { return m_bCloseAndDelete; }

    bool IsConnecting() const { return m_State == CONNECTING; }
    bool IsConnected() const { return m_State == CONNECTED; }
    // The address the socket connects to, as numeric text, and its port;
    // "0.0.0.0" and 0 before Open.
    const char* GetRemoteAddress() const { return m_RemoteAddress; }
    u16 GetRemotePort() const { return m_nRemotePort; }
    int GetDescriptor() const { return m_nDescriptor; }

    SocketBuffer& GetInput() { return m_Input; }
    SocketHandler& GetHandler() const { return m_Handler; }

protected:
    // The connect went through.
    virtual void OnConnect() {}
    // The connect was refused, failed or timed out; the socket is closing.
    virtual void OnConnectFailed() {}
    // A connected socket closes: the peer went away, an error, or a close was asked for.
    virtual void OnDisconnect() {}
    // Bytes were appended to the input queue.
    virtual void OnRead() {}

private:
    friend class SocketHandler;
    enum State { IDLE, CONNECTING, CONNECTED, CLOSED };

    // What the handler's poll waits for on this socket (0: nothing).
    short GetPollEvents() const;
    // The handler's poll answered for this socket.
    void HandlePollEvents(short events);
    // A pending connect whose deadline has passed fails.
    void CheckConnectDeadline(std::chrono::steady_clock::time_point now);
    void FinishConnect();
    void FailConnect();
    void ReceiveAll();
    void FlushOutput();
    // Stops all traffic: the socket is lost or closing.
    void Lose();
    void CloseDescriptor();

    SocketHandler& m_Handler;
    SocketBuffer m_Input;
    SocketBuffer m_Output;
    int m_nDescriptor = -1;
    State m_State = IDLE;
    bool m_bCloseAndDelete = false;
    bool m_bDisconnectReported = false;
    int m_nConnectTimeoutSeconds = 0; // 0: no deadline
    std::chrono::steady_clock::time_point m_ConnectDeadline;
    char m_RemoteAddress[64] = "0.0.0.0";
    u16 m_nRemotePort = 0;
};

} // namespace Nd
