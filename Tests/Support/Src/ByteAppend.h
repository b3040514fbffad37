#pragma once
// Little-endian words and binary strings for the fixture writers, kept apart
// from the engine's own writer so fixtures check the format, not the code.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace TestSupport {

inline void AppendU32(std::vector<unsigned char>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

inline void AppendF32(std::vector<unsigned char>& out, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    AppendU32(out, bits);
}

// A chunk tag: up to four characters, the first in the low byte.
inline uint32_t Tag(const std::string& tag)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4 && i < tag.size(); ++i)
        value |= uint32_t(uint8_t(tag[i])) << (8 * i);
    return value;
}

// A u32 length that counts the terminating NUL, the bytes, the NUL.
inline void AppendBinaryString(std::vector<unsigned char>& out, const std::string& text)
{
    AppendU32(out, static_cast<uint32_t>(text.size() + 1));
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// A chunk: its tag, the size of its content, the content.
inline void AppendChunk(std::vector<unsigned char>& out, uint32_t tag, const std::vector<unsigned char>& content)
{
    AppendU32(out, tag);
    AppendU32(out, static_cast<uint32_t>(content.size()));
    out.insert(out.end(), content.begin(), content.end());
}

// A chunked file: the magic, the version, then each chunk (a string tag and its content).
template <class Chunk>
std::vector<unsigned char> WriteChunkedFile(uint32_t magic, uint32_t version, const std::vector<Chunk>& chunks)
{
    std::vector<unsigned char> out;
    AppendU32(out, magic);
    AppendU32(out, version);
    for (const Chunk& chunk : chunks)
        AppendChunk(out, Tag(chunk.tag), chunk.content);
    return out;
}

inline uint32_t ReadU32At(const std::vector<unsigned char>& bytes, size_t offset)
{
    return uint32_t(bytes[offset]) | (uint32_t(bytes[offset + 1]) << 8) | (uint32_t(bytes[offset + 2]) << 16) |
           (uint32_t(bytes[offset + 3]) << 24);
}

} // namespace TestSupport
