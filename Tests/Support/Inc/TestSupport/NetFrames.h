#pragma once
// Wire bytes of the network device's binary frames: a little-endian u16 length
// counting the bytes after it, a u16 operation code, the body.
#include <string>

namespace TestSupport {

// A well-formed frame: length = 2 + body size.
std::string NetFrame(unsigned opCode, const std::string& body);
// A frame header with a length field of the caller's choosing (bad ones included), then the body.
std::string NetFrameWithLength(unsigned length, unsigned opCode, const std::string& body);
// A sent frame as the peer sees it: the u16 count of the bytes, then the bytes.
std::string NetSentFrame(const std::string& bytes);

} // namespace TestSupport
