#pragma once
// What a connected client lends its receiver: the way to send on, inspect and
// close the connection. The receiver owns it; once the connection has gone it
// is detached and reports "0.0.0.0", port 0, and not connected.
#include "Tier0/Utils/util_String.h"

namespace Nd {

class Pipeline
{
public:
    virtual ~Pipeline() = default;
    virtual bool IsConnected() const = 0;
    // Queues the bytes on the connection as they are (no framing added).
    virtual void Send(const void* bytes, u32 count) = 0;
    virtual u16 GetRemotePort() const = 0;
    // The peer's address as numeric text.
    virtual Utils::String GetRemoteAddress() const = 0;
    // The peer's IPv4 address in network byte order (inet_addr of the text).
    virtual u32 GetRemoteIP() const = 0;
    // Asks for the connection to close; the receiver hears of it in the next update.
    virtual void Close() = 0;
    // Forgets the connection.
    virtual void Detach() = 0;
};

} // namespace Nd
