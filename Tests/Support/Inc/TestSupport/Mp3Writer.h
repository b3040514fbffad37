#pragma once
// MP3 files encoded at test time with libmp3lame from PCM the test chooses.
// Each carries the encoder's information frame, from which decoders take the
// exact length (the encoder's delay and padding left out).
#include <cstdint>
#include <vector>

#include "TestSupport/ImageWriters.h"

namespace TestSupport {

// Interleaved signed 16-bit PCM of one or two channels as an MP3 file at the
// bit rate (kilobits per second), at the PCM's own sample rate. Empty when the
// encoder refuses the channels or the rate.
Bytes EncodeMp3(const std::vector<int16_t>& samples, unsigned channels, unsigned rate, unsigned kbps = 96);

} // namespace TestSupport
