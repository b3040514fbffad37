#include "NetDevice/nd_ClientImpl.h"

#include "NetDevice/Sockets/nd_SocketHandler.h"
#include "NetDevice/nd_ClientSocket.h"
#include "NetDevice/nd_TcpSocketIO.h"
#include "Tier0/Net/util_InternetUtil.h"
#include "Tier0/Utils/util_Debug.h"

namespace Nd {

ClientImpl::~ClientImpl()
{
    if (m_pSocket)
        m_pSocket->Unlink();
}

void ClientImpl::Assign(SocketHandler* handler, const Utils::String& name)
{
    m_pHandler = handler;
    m_Name = name;
}

void ClientImpl::ForgetSocket(const ClientSocket* socket)
{
    if (m_pSocket == socket)
        m_pSocket = nullptr;
}

u32 ClientImpl::Attach(TcpSocketIO* receiver, u32 mode)
{
    if (!receiver || m_pReceiver)
        return RESULT_FAIL;
    m_pReceiver = receiver;
    m_nMode = mode;
    return RESULT_OK;
}

void ClientImpl::Close()
{
    if (!m_pReceiver)
        return;
    if (m_pReceiver->IsConnected()) {
        if (m_pSocket) {
            m_pSocket->SetNotifyOnDisconnect(false);
            m_pSocket->SetCloseAndDelete();
        }
    } else {
        // A connect in progress is dropped: its outcome must not reach a receiver
        // that is no longer attached.
        if (ClientSocket* pending = m_pSocket) {
            pending->Unlink();
            pending->SetCloseAndDelete();
        }
        m_pReceiver = nullptr;
    }
    m_pSocket = nullptr;
}

bool ClientImpl::Connect(const Utils::String& host, u16 port)
{
    if (!m_pReceiver || m_pReceiver->IsConnected())
        return false;
    if (m_pSocket) {
        Utils::Log("NetClient::Connect: [%s] is connecting already; close it before connecting again.",
                   m_Name.c_str());
        return false;
    }
    if (!m_pHandler)
        return false;
    if (!Utils::InternetUtil::networkReachable()) {
        m_pReceiver->OnConnectFailed();
        return false;
    }
    ClientSocket* socket = new ClientSocket(*m_pHandler, this);
    socket->SetConnectTimeout(CONNECT_TIMEOUT_SECONDS);
    m_pSocket = socket;
    if (socket->Open(host, port)) {
        m_pHandler->Add(socket);
        return true;
    }
    TcpSocketIO* receiver = m_pReceiver;
    delete socket; // the client forgets it, so the receiver may try again from its callback
    receiver->OnConnectFailed();
    return false;
}

} // namespace Nd
