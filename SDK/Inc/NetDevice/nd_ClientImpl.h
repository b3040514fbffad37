#pragma once
// The network driver's client slot. The driver builds five blank slots, names
// one when it is first asked for, and never gives it back.
#include "NetDevice/nd_NetClient.h"

namespace Nd {

class ClientSocket;
class SocketHandler;

class ClientImpl : public NetClient
{
public:
    static constexpr int CONNECT_TIMEOUT_SECONDS = 10;
    // Capacity of each connection's input and output queues.
    static constexpr size_t SOCKET_BUFFER_BYTES = 393216;

    ClientImpl() = default;
    ~ClientImpl() override;
    ClientImpl(const ClientImpl&) = delete;
    ClientImpl& operator=(const ClientImpl&) = delete;

    u32 Attach(TcpSocketIO* receiver, u32 mode) override;
    void Disconnect() override { Close(); }
    void Close() override;
    bool Connect(const Utils::String& host, u16 port) override;
    u32 GetMode() const override { return m_nMode; }

    TcpSocketIO* GetReceiver() const { return m_pReceiver; }
    // The socket of the connect in progress or of the connection; null when none.
    ClientSocket* GetSocket() const { return m_pSocket; }
    const Utils::String& GetName() const { return m_Name; }

private:
    friend class NetDrvImpl;
    friend class ClientSocket;

    // The driver hands the slot out under a name; its sockets go to the handler.
    void Assign(SocketHandler* handler, const Utils::String& name);
    // The socket is going away: the client forgets it.
    void ForgetSocket(const ClientSocket* socket);

    TcpSocketIO* m_pReceiver = nullptr; // not owned
    ClientSocket* m_pSocket = nullptr;  // owned by the socket handler
    Utils::String m_Name;
    u32 m_nMode = MODE_BINARY;
    SocketHandler* m_pHandler = nullptr;
};

} // namespace Nd
