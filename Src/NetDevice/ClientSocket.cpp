#include "NetDevice/nd_ClientSocket.h"

#include "NetDevice/nd_ClientImpl.h"
#include "NetDevice/nd_TcpPipeline.h"
#include "NetDevice/nd_TcpSocketIO.h"
#include "Tier0/Utils/util_Debug.h"

namespace Nd {

ClientSocket::ClientSocket(SocketHandler& handler, ClientImpl* client)
    : TcpSocket(handler, ClientImpl::SOCKET_BUFFER_BYTES, ClientImpl::SOCKET_BUFFER_BYTES), m_pClient(client)
{
}

ClientSocket::~ClientSocket()
{
    // A receiver that outlives the socket keeps a pipeline that reports the connection gone.
    if (m_pPipeline)
        m_pPipeline->Detach();
    Unlink();
}

void ClientSocket::Unlink()
{
    if (m_pClient)
        m_pClient->ForgetSocket(this);
    m_pClient = nullptr;
}

TcpSocketIO* ClientSocket::GetReceiver() const
{
    return m_pClient ? m_pClient->GetReceiver() : nullptr;
}

bool ClientSocket::KeepsReading() const
{
    return !IsCloseAndDelete() && GetReceiver() != nullptr;
}

void ClientSocket::OnConnect()
{
    m_bConnected = true;
    TcpSocketIO* receiver = GetReceiver();
    if (!receiver) {
        SetCloseAndDelete();
        return;
    }
    receiver->SetPipeline(new TcpPipeline(this));
    receiver->OnConnected();
}

void ClientSocket::OnConnectFailed()
{
    TcpSocketIO* receiver = GetReceiver();
    // Forgotten first, so the receiver may connect again from its callback.
    Unlink();
    if (receiver)
        receiver->OnConnectFailed();
}

void ClientSocket::OnDisconnect()
{
    if (!m_bConnected)
        return;
    Utils::Log("Connection from [%s] is disconnected.", GetRemoteAddress());
    TcpSocketIO* receiver = GetReceiver();
    Unlink();
    if (!receiver)
        return;
    if (m_pPipeline && receiver->GetPipeline() == m_pPipeline) {
        m_pPipeline->Detach();
        receiver->SetPipeline(nullptr);
    }
    if (m_bNotifyOnDisconnect)
        receiver->OnDisconnected();
}

void ClientSocket::OnRead()
{
    SocketBuffer& input = GetInput();
    if (!GetReceiver()) {
        input.Remove(input.GetLength());
        return;
    }
    switch (m_pClient->GetMode()) {
    case NetClient::MODE_BINARY:
        if (!m_Frames.Read(input, *this)) {
            Utils::LogError("Connection from [%s] sent a frame length of %u (below 2); closing it.",
                            GetRemoteAddress(), unsigned(m_Frames.GetBadLength()));
            SetCloseAndDelete();
        }
        break;
    case NetClient::MODE_TEXT: m_Texts.Read(input, *this); break;
    default: break; // no framing to read by: the bytes stay
    }
}

bool ClientSocket::DeliverFrame(u32 opCode, ByteBuffer& body)
{
    TcpSocketIO* receiver = GetReceiver();
    if (!receiver)
        return false;
    receiver->OnFrame(opCode, body);
    return KeepsReading();
}

bool ClientSocket::DeliverText(Utils::String& text)
{
    TcpSocketIO* receiver = GetReceiver();
    if (!receiver)
        return false;
    receiver->OnText(text);
    return KeepsReading();
}

} // namespace Nd
