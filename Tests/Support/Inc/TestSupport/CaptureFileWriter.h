#pragma once
// Microphone capture files ("PCMF"): the four magic bytes, sample rate,
// channels, bits per sample and data size as little-endian 32-bit values,
// then the samples. The stated size may lie and the magic may differ, so
// readers can be checked against damaged files.
#include <cstdint>
#include <optional>
#include <string>

#include "TestSupport/ImageWriters.h"

namespace TestSupport {

struct CaptureFileSpec
{
    std::string magic = "PCMF";             // first four bytes as written
    uint32_t sampleRate = 11025;
    uint32_t channels = 1;
    uint32_t bitsPerSample = 16;
    std::optional<uint32_t> statedSize;     // the size field, when it is to lie
};

Bytes WriteCaptureFile(const CaptureFileSpec& spec, const Bytes& samples);

} // namespace TestSupport
