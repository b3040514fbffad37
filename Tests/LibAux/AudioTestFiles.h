#pragma once
// What the audio suites share: in-memory content streams, decoders closed
// when a test is done with them, digests of PCM, and PCM to compare with
// what a loopback device renders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Tier0/Compression/util_MD5.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/WavWriter.h"

namespace AudioTest {

typedef TestSupport::Bytes Bytes;

// The stream the file system would hand a loader; null for no bytes.
inline std::unique_ptr<Vfs::DataStream> MakeStream(const std::string& name, const Bytes& bytes)
{
    u8* copy = bytes.empty() ? nullptr : new u8[bytes.size()];
    if (copy)
        memcpy(copy, bytes.data(), bytes.size());
    return std::unique_ptr<Vfs::DataStream>(Vfs::DataStream::Create(Utils::String(name), copy, u32(bytes.size())));
}

// Decoders delete themselves in Close.
struct CloseDecoder
{
    template <class Decoder> void operator()(Decoder* decoder) const { decoder->Close(); }
};
template <class Decoder> using DecoderPtr = std::unique_ptr<Decoder, CloseDecoder>;

inline std::string MD5(const void* data, size_t size)
{
    return Utils::GetDataMD5(data, size);
}

inline std::string MD5(const Bytes& bytes)
{
    return MD5(bytes.data(), bytes.size());
}

// The float samples the output carries for 16-bit PCM bytes.
inline std::vector<float> Expected(const Bytes& pcm, size_t from, size_t count)
{
    std::vector<float> samples;
    for (size_t at = from; at + 1 < from + count && at + 1 < pcm.size(); at += 2)
        samples.push_back(float(int16_t(pcm[at] | (pcm[at + 1] << 8))) / 32768.0f);
    return samples;
}

// 16-bit stereo PCM whose every sample differs from its neighbours.
inline Bytes StereoPCM(size_t bytes)
{
    Bytes pcm = TestSupport::PatternBytes(bytes, 11);
    for (size_t i = 1; i < pcm.size(); i += 2)
        pcm[i] = static_cast<unsigned char>(pcm[i] % 0x60); // keep far from clipping
    return pcm;
}

inline void ExpectSamples(const std::vector<float>& expected, const std::vector<float>& rendered)
{
    ASSERT_GE(rendered.size(), expected.size());
    size_t differing = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        if (std::fabs(expected[i] - rendered[i]) > 1e-6f)
            ++differing;
    EXPECT_EQ(0u, differing) << "of " << expected.size() << " samples";
}

// Every channels-th sample from the channel's own: one channel of interleaved samples.
inline std::vector<float> ChannelOf(const std::vector<float>& interleaved, size_t channels, size_t channel)
{
    std::vector<float> out;
    for (size_t at = channel; at < interleaved.size(); at += channels)
        out.push_back(interleaved[at]);
    return out;
}

// The power of one frequency in the samples (the Goertzel filter).
inline double TonePower(const std::vector<float>& samples, double frequency, double rate)
{
    const double coefficient = 2.0 * std::cos(2.0 * 3.14159265358979323846 * frequency / rate);
    double previous = 0.0, beforePrevious = 0.0;
    for (float sample : samples) {
        const double current = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    return previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
}

// Of the candidates, the frequency strongest in the samples, and how many times
// the power of the next strongest it has.
struct Tone
{
    double frequency = 0.0;
    double margin = 0.0;
};

inline Tone StrongestTone(const std::vector<float>& samples, double rate, const std::vector<double>& candidates)
{
    Tone tone;
    double best = -1.0, second = 0.0;
    for (double frequency : candidates) {
        const double power = TonePower(samples, frequency, rate);
        if (power > best) {
            second = best < 0.0 ? 0.0 : best;
            best = power;
            tone.frequency = frequency;
        } else if (power > second) {
            second = power;
        }
    }
    tone.margin = second > 0.0 ? best / second : best > 0.0 ? 1e30 : 0.0;
    return tone;
}

} // namespace AudioTest
