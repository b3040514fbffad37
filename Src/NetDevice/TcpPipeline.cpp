#include "NetDevice/nd_TcpPipeline.h"

#include <arpa/inet.h>

#include "NetDevice/nd_ClientSocket.h"

namespace Nd {

TcpPipeline::TcpPipeline(ClientSocket* socket) : m_pSocket(socket)
{
    if (!socket)
        return;
    if (socket->m_pPipeline)
        socket->m_pPipeline->Detach();
    socket->m_pPipeline = this;
}

TcpPipeline::~TcpPipeline()
{
    Detach();
}

void TcpPipeline::Detach()
{
    if (m_pSocket && m_pSocket->m_pPipeline == this)
        m_pSocket->m_pPipeline = nullptr;
    m_pSocket = nullptr;
}

void TcpPipeline::Send(const void* bytes, u32 count)
{
    if (m_pSocket)
        m_pSocket->SendBuf(bytes, count);
}

u16 TcpPipeline::GetRemotePort() const
{
    return m_pSocket ? m_pSocket->GetRemotePort() : 0;
}

Utils::String TcpPipeline::GetRemoteAddress() const
{
    return m_pSocket ? Utils::String(m_pSocket->GetRemoteAddress()) : Utils::String("0.0.0.0");
}

u32 TcpPipeline::GetRemoteIP() const
{
    return m_pSocket ? u32(inet_addr(m_pSocket->GetRemoteAddress())) : 0;
}

void TcpPipeline::Close()
{
    if (m_pSocket)
        m_pSocket->SetCloseAndDelete();
}

} // namespace Nd
