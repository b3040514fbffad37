#pragma once
// Shared by the network device's reader targets: the input's first two bytes
// seed where the rest is cut into the reads a socket could deliver, the way a
// connection's input queue would receive them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "NetDevice/Sockets/nd_SocketBuffer.h"

namespace NetFuzz {

// The bytes of one read: the stream from offset for count bytes.
struct Read
{
    size_t offset;
    size_t count;
};

// Cuts the stream into reads of 1 to 64 bytes, now and then a long one,
// chosen by a small generator seeded with the seed.
inline std::vector<Read> SplitIntoReads(size_t size, uint16_t seed)
{
    uint32_t state = 0x9E3779B9u ^ seed;
    std::vector<Read> reads;
    for (size_t at = 0; at < size;) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        size_t count = (state & 0x100) ? 1 + (state >> 20) % 4096 : 1 + (state & 63);
        if (count > size - at)
            count = size - at;
        reads.push_back({at, count});
        at += count;
    }
    return reads;
}

// The connection's input queue, the size the driver gives it; made once.
inline Nd::SocketBuffer& ConnectionInput()
{
    static Nd::SocketBuffer s_Input(393216);
    s_Input.Remove(s_Input.GetLength());
    return s_Input;
}

} // namespace NetFuzz
