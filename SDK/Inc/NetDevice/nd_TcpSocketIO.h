#pragma once
// The receiver of a network client: what a user of a connection derives from.
// Every callback runs inside the network driver's update, on the main thread.
// While connected it holds the pipeline its client lent it, and Send frames a
// buffer on it: a u16 length, then the buffer's bytes.
#include "NetDevice/nd_ByteBuffer.h"
#include "NetDevice/nd_Pipeline.h"

namespace Nd {

class TcpSocketIO
{
public:
    // Frames assembled in the shared buffer; longer ones use a temporary allocation.
    static constexpr size_t SHARED_SEND_BYTES = 5120;
    // The most bytes one frame can carry: its length field is 16 bits.
    static constexpr size_t MAX_SEND_BYTES = 65535;

    TcpSocketIO() = default;
    // Deletes the pipeline.
    virtual ~TcpSocketIO();
    TcpSocketIO(const TcpSocketIO&) = delete;
    TcpSocketIO& operator=(const TcpSocketIO&) = delete;

    virtual void OnConnected() {}
    virtual void OnConnectFailed() {}
    // The peer closed the connection, or the pipeline was closed.
    virtual void OnDisconnected() {}
    // A binary frame (mode 0); the body is only valid during the call.
    virtual void OnFrame(u32 opCode, ByteBuffer& body) {}
    // A piece of text (mode 1), with its NUL when one arrived.
    virtual void OnText(const Utils::String& text) {}
    virtual void OnBeforeSend() {}
    virtual void OnAfterSend() {}

    bool IsConnected() const { return m_pPipeline && m_pPipeline->IsConnected(); }
    Pipeline* GetPipeline() const { return m_pPipeline; }
    // Deletes the pipeline held, then keeps this one (null allowed).
    void SetPipeline(Pipeline* pipeline);
    // Sends the buffer's bytes as one frame; nothing while not connected. A
    // buffer longer than 65535 bytes is refused with a logged error.
    void Send(const ByteBuffer& buffer);

private:
    Pipeline* m_pPipeline = nullptr;
};

} // namespace Nd
