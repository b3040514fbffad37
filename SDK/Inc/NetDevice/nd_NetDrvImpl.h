#pragma once
// The network driver itself. The program uses the one NetDrv::getInstance
// builds; tests build their own.
#include <array>
#include <map>

#include "NetDevice/Sockets/nd_SocketHandler.h"
#include "NetDevice/nd_ClientImpl.h"
#include "NetDevice/nd_NetDrv.h"

namespace Nd {

class NetDrvImpl : public NetDrv
{
public:
    static constexpr int MAX_CLIENTS = 5;

    NetDrvImpl();
    // Closes every connected client, in name order, without reporting the
    // disconnections; then deletes the sockets.
    ~NetDrvImpl() override;
    NetDrvImpl(const NetDrvImpl&) = delete;
    NetDrvImpl& operator=(const NetDrvImpl&) = delete;

    NetClient* GetClient(const Utils::String& name) override;
    void CloseClient(const Utils::String& name) override;
    u32 Reserved() override { return 0; }
    void Update() override;

    i32 GetClientsInUse() const { return m_nClientsInUse; }
    SocketHandler& GetSocketHandler() { return m_SocketHandler; }

private:
    std::map<Utils::String, NetClient*> m_Clients;
    std::array<ClientImpl, MAX_CLIENTS> m_Slots; // addresses never change
    i32 m_nClientsInUse = 0;
    // Last, so it goes first: its sockets leave the slots before the slots go.
    SocketHandler m_SocketHandler;
};

} // namespace Nd
