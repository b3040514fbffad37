#pragma once
// The pipeline over one client socket. The socket and its pipeline know each
// other until one of them goes: a socket that is deleted detaches its pipeline,
// a pipeline that is deleted unlinks itself from its socket.
#include "NetDevice/nd_Pipeline.h"

namespace Nd {

class ClientSocket;

class TcpPipeline : public Pipeline
{
public:
    explicit TcpPipeline(ClientSocket* socket);
    ~TcpPipeline() override;
    TcpPipeline(const TcpPipeline&) = delete;
    TcpPipeline& operator=(const TcpPipeline&) = delete;

    bool IsConnected() const override { return m_pSocket != nullptr; }
    void Send(const void* bytes, u32 count) override;
    u16 GetRemotePort() const override;
    Utils::String GetRemoteAddress() const override;
    u32 GetRemoteIP() const override;
    void Close() override;
    void Detach() override;

    ClientSocket* GetSocket() const { return m_pSocket; }

private:
    ClientSocket* m_pSocket; // null once detached
};

} // namespace Nd
