#pragma once
// Little-endian words and binary strings for the fixture writers, kept apart
// from the engine's own writer so fixtures check the format, not the code.
#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

inline void AppendU32(std::vector<unsigned char>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// A u32 length that counts the terminating NUL, the bytes, the NUL.
inline void AppendBinaryString(std::vector<unsigned char>& out, const std::string& text)
{
    AppendU32(out, static_cast<uint32_t>(text.size() + 1));
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

inline uint32_t ReadU32At(const std::vector<unsigned char>& bytes, size_t offset)
{
    return uint32_t(bytes[offset]) | (uint32_t(bytes[offset + 1]) << 8) | (uint32_t(bytes[offset + 2]) << 16) |
           (uint32_t(bytes[offset + 3]) << 24);
}

} // namespace TestSupport
