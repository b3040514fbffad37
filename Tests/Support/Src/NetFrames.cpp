#include "TestSupport/NetFrames.h"

namespace TestSupport {

namespace {

void AppendU16(std::string& out, unsigned value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

} // namespace

std::string NetFrameWithLength(unsigned length, unsigned opCode, const std::string& body)
{
    std::string frame;
    AppendU16(frame, length);
    AppendU16(frame, opCode);
    return frame + body;
}

std::string NetFrame(unsigned opCode, const std::string& body)
{
    return NetFrameWithLength(unsigned(2 + body.size()), opCode, body);
}

std::string NetSentFrame(const std::string& bytes)
{
    std::string frame;
    AppendU16(frame, unsigned(bytes.size()));
    return frame + bytes;
}

} // namespace TestSupport
