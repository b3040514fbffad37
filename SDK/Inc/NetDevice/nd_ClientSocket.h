#pragma once
// The socket of one client connection: it turns the socket's events into the
// receiver's callbacks and reads what arrives by the client's framing mode. A
// socket whose client dropped it (a close while connecting) reaches nobody.
#include "NetDevice/Sockets/nd_TcpSocket.h"
#include "NetDevice/nd_FrameReader.h"
#include "NetDevice/nd_FrameTarget.h"
#include "NetDevice/nd_TextReader.h"

namespace Nd {

class ClientImpl;
class TcpPipeline;
class TcpSocketIO;

class ClientSocket : public TcpSocket, private FrameTarget
{
public:
    ClientSocket(SocketHandler& handler, ClientImpl* client);
    // Detaches its pipeline and leaves its client.
    ~ClientSocket() override;

    // Cleared by a close through the client, which is not reported as a disconnection.
    void SetNotifyOnDisconnect(bool notify) { m_bNotifyOnDisconnect = notify; }
    ClientImpl* GetClient() const { return m_pClient; }
    // The socket no longer serves its client: no callback reaches it.
    void Unlink();

protected:
    void OnConnect() override;
    void OnConnectFailed() override;
    void OnDisconnect() override;
    void OnRead() override;

private:
    friend class TcpPipeline;

    TcpSocketIO* GetReceiver() const;
    bool DeliverFrame(u32 opCode, ByteBuffer& body) override;
    bool DeliverText(Utils::String& text) override;
    // Reading goes on while the socket still serves a receiver and is not closing.
    bool KeepsReading() const;

    bool m_bConnected = false; // set once the connect went through
    bool m_bNotifyOnDisconnect = true;
    ClientImpl* m_pClient;
    FrameReader m_Frames; // binary mode: the pending length and operation code
    TextReader m_Texts;   // text mode: the text accumulator
    TcpPipeline* m_pPipeline = nullptr; // the pipeline lent to the receiver, while it lives
};

} // namespace Nd
