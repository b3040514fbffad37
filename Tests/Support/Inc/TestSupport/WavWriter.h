#pragma once
// RIFF WAVE files written chunk by chunk from the format itself, so tests can
// put chunks in any order, state sizes that lie and check the readers against
// known PCM.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport/ImageWriters.h"

namespace TestSupport {

// One chunk: its four-character id and body. The stated size is the body's
// length unless given; a pad byte follows an odd body.
struct WavChunk
{
    WavChunk(std::string chunkId, Bytes chunkBody) : id(std::move(chunkId)), body(std::move(chunkBody)) {}
    WavChunk(std::string chunkId, Bytes chunkBody, uint32_t stated)
        : id(std::move(chunkId)), body(std::move(chunkBody)), statedSize(stated)
    {
    }

    std::string id;
    Bytes body;
    std::optional<uint32_t> statedSize; // the size field, when it is to lie
};

// The "fmt " body: tag (1 PCM, 0xFFFE extensible), channels, rate, bits, with
// the byte rate and block alignment they imply, grown with zeros to bodySize
// (16, 18, 40...; smaller cuts it short).
Bytes WavFmtBody(unsigned tag, unsigned channels, unsigned rate, unsigned bits, size_t bodySize = 16);
// The 40-byte extensible "fmt " body as tools write it: tag 0xFFFE, 22 bytes of
// extension, valid bits = bits, no channel mask, and the sub-format GUID whose
// first two bytes are the sub-format's tag (1 PCM, 3 float, 7 mu-law...).
Bytes WavExtensibleFmtBody(unsigned subFormat, unsigned channels, unsigned rate, unsigned bits);
// "RIFF", the size of the rest, "WAVE", then the chunks in order.
Bytes WriteWav(const std::vector<WavChunk>& chunks);
// The usual file: a 16-byte plain PCM "fmt " chunk, then "data".
Bytes WritePcmWav(unsigned channels, unsigned rate, unsigned bits, const Bytes& pcm);
// Bytes that differ from position to position (and from seed to seed).
Bytes PatternBytes(size_t count, unsigned seed = 1);

// Interleaved signed 16-bit PCM of a sine tone per channel (channel c at
// frequency x (c + 1)), and the same as little-endian bytes.
std::vector<int16_t> SineTone(size_t frames, unsigned channels, unsigned rate, double frequency, double amplitude);
Bytes PcmBytes(const std::vector<int16_t>& samples);

} // namespace TestSupport
