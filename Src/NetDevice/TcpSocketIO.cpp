#include "NetDevice/nd_TcpSocketIO.h"

#include <cstring>
#include <memory>

namespace Nd {

namespace {

// Frames up to this size are assembled here: sending them allocates nothing.
// Main thread only, like every network callback.
u8 g_SharedFrame[TcpSocketIO::SHARED_SEND_BYTES];

const size_t LENGTH_FIELD_BYTES = 2;

} // namespace

TcpSocketIO::~TcpSocketIO()
{
    delete m_pPipeline;
}

void TcpSocketIO::SetPipeline(Pipeline* pipeline)
{
    if (pipeline == m_pPipeline)
        return;
    delete m_pPipeline;
    m_pPipeline = pipeline;
}

void TcpSocketIO::Send(const ByteBuffer& buffer)
{
    if (!IsConnected())
        return;
    const size_t count = buffer.size();
    if (count > MAX_SEND_BYTES) {
        // Its length field would wrap and the peer would read the rest as frames.
        Utils::LogError("TcpSocketIO::Send: %zu bytes do not fit in one frame (at most %zu); nothing sent.", count,
                        MAX_SEND_BYTES);
        return;
    }
    OnBeforeSend();
    // Assembled after OnBeforeSend, so a send from inside it cannot overwrite the shared frame.
    if (IsConnected()) {
        const size_t frameBytes = LENGTH_FIELD_BYTES + count;
        std::unique_ptr<u8[]> temporary;
        u8* frame = g_SharedFrame;
        if (frameBytes > SHARED_SEND_BYTES) {
            temporary.reset(new u8[frameBytes]);
            frame = temporary.get();
        }
        frame[0] = u8(count & 0xFF);
        frame[1] = u8(count >> 8);
        if (count > 0)
            memcpy(frame + LENGTH_FIELD_BYTES, buffer.contents(), count);
        m_pPipeline->Send(frame, u32(frameBytes));
    }
    OnAfterSend();
}

} // namespace Nd
