#pragma once
// A named client connection of the network driver: a receiver is attached with
// a framing mode, then the client connects it to a host; what arrives reaches
// the receiver inside the driver's update.
#include "Tier0/Utils/util_String.h"

namespace Nd {

class TcpSocketIO;

class NetClient
{
public:
    // Framing modes.
    static constexpr u32 MODE_BINARY = 0; // u16-length frames with an operation code
    static constexpr u32 MODE_TEXT = 1;   // NUL-terminated texts

    virtual ~NetClient() = default;
    // RESULT_FAIL when the receiver is null or one is attached already; else
    // keeps both (the receiver is not owned) and returns RESULT_OK.
    virtual u32 Attach(TcpSocketIO* receiver, u32 mode) = 0;
    // The same as Close.
    virtual void Disconnect() = 0;
    // Connected: closes the connection without reporting a disconnection; the
    // receiver stays attached and may connect again. Otherwise: drops a connect
    // in progress (its receiver hears nothing of it) and detaches the receiver.
    virtual void Close() = 0;
    // Starts connecting the attached receiver to the host (name or numeric
    // address) and port. False when there is no receiver, it is connected, a
    // connect is in progress, or the connect cannot start (then the receiver's
    // OnConnectFailed has run). The outcome arrives in a later update.
    virtual bool Connect(const Utils::String& host, u16 port) = 0;
    virtual u32 GetMode() const = 0;
};

} // namespace Nd
