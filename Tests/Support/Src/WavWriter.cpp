#include "TestSupport/WavWriter.h"

#include <cmath>

namespace TestSupport {

Bytes WavFmtBody(unsigned tag, unsigned channels, unsigned rate, unsigned bits, size_t bodySize)
{
    Bytes body;
    AppendU16(body, tag);
    AppendU16(body, channels);
    AppendU32(body, rate);
    AppendU32(body, rate * channels * bits / 8);
    AppendU16(body, channels * bits / 8);
    AppendU16(body, bits);
    body.resize(bodySize, 0);
    return body;
}

Bytes WavExtensibleFmtBody(unsigned subFormat, unsigned channels, unsigned rate, unsigned bits)
{
    Bytes body = WavFmtBody(0xFFFE, channels, rate, bits);
    AppendU16(body, 22);   // extension size
    AppendU16(body, bits); // valid bits
    AppendU32(body, 0);    // channel mask
    // {tag-0000-0010-8000-00AA00389B71}, the GUID of a tag's sub-format
    AppendU32(body, subFormat);
    const unsigned char rest[] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    body.insert(body.end(), rest, rest + sizeof(rest));
    return body;
}

Bytes WriteWav(const std::vector<WavChunk>& chunks)
{
    Bytes out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const WavChunk& chunk : chunks) {
        out.insert(out.end(), chunk.id.begin(), chunk.id.end());
        AppendU32(out, chunk.statedSize ? *chunk.statedSize : unsigned(chunk.body.size()));
        out.insert(out.end(), chunk.body.begin(), chunk.body.end());
        if (chunk.body.size() % 2 != 0)
            out.push_back(0);
    }
    SetU32(out, 4, unsigned(out.size() - 8));
    return out;
}

Bytes WritePcmWav(unsigned channels, unsigned rate, unsigned bits, const Bytes& pcm)
{
    return WriteWav({{"fmt ", WavFmtBody(1, channels, rate, bits)}, {"data", pcm}});
}

Bytes PatternBytes(size_t count, unsigned seed)
{
    Bytes bytes(count);
    uint32_t state = seed * 2654435761u + 12345u;
    for (unsigned char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<unsigned char>(state >> 24);
    }
    return bytes;
}

std::vector<int16_t> SineTone(size_t frames, unsigned channels, unsigned rate, double frequency, double amplitude)
{
    const double pi = 3.14159265358979323846;
    std::vector<int16_t> samples(frames * channels);
    for (size_t frame = 0; frame < frames; ++frame)
        for (unsigned channel = 0; channel < channels; ++channel)
            samples[frame * channels + channel] = static_cast<int16_t>(
                std::lround(amplitude * 32767.0 * std::sin(2.0 * pi * frequency * (channel + 1) * double(frame) / rate)));
    return samples;
}

Bytes PcmBytes(const std::vector<int16_t>& samples)
{
    Bytes bytes;
    bytes.reserve(samples.size() * 2);
    for (int16_t sample : samples)
        AppendU16(bytes, static_cast<uint16_t>(sample));
    return bytes;
}

} // namespace TestSupport
