#include "NetDevice/nd_NetDrvImpl.h"

#include "NetDevice/nd_TcpSocketIO.h"
#include "Tier0/Utils/util_Debug.h"

namespace Nd {

NetDrv* NetDrv::getInstance()
{
    static NetDrvImpl s_Driver;
    return &s_Driver;
}

NetDrvImpl::NetDrvImpl() = default;

NetDrvImpl::~NetDrvImpl()
{
    for (auto& named : m_Clients) {
        ClientImpl* client = static_cast<ClientImpl*>(named.second);
        if (client->GetReceiver() && client->GetReceiver()->IsConnected())
            client->Close();
    }
}

NetClient* NetDrvImpl::GetClient(const Utils::String& name)
{
    const auto found = m_Clients.find(name);
    if (found != m_Clients.end())
        return found->second;
    if (m_nClientsInUse >= MAX_CLIENTS) {
        Utils::Log("NetDrv::GetClient: all %d clients are named; none for [%s].", MAX_CLIENTS, name.c_str());
        return nullptr;
    }
    ClientImpl& slot = m_Slots[size_t(m_nClientsInUse++)];
    slot.Assign(&m_SocketHandler, name);
    m_Clients[name] = &slot;
    return &slot;
}

void NetDrvImpl::CloseClient(const Utils::String& name)
{
    const auto found = m_Clients.find(name);
    if (found != m_Clients.end())
        found->second->Close();
}

void NetDrvImpl::Update()
{
    m_SocketHandler.Select(0, 0);
}

} // namespace Nd
