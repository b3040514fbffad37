#pragma once
// Ogg Vorbis files encoded at test time with libvorbisenc from PCM the test
// chooses, so decoders can be checked for channels, rate and length.
#include <cstdint>
#include <vector>

#include "TestSupport/ImageWriters.h"

namespace TestSupport {

// Interleaved signed 16-bit PCM of that many channels as an Ogg Vorbis file
// (variable bit rate at the quality, -0.1 to 1). Empty when the encoder
// refuses the channels and rate.
Bytes EncodeOggVorbis(const std::vector<int16_t>& samples, unsigned channels, unsigned rate, float quality = 0.3f);
// A copy of the file whose last page states that granule position (the length
// of the sound in frames, as readers take it), with the page's checksum made
// good again. Unchanged when the bytes hold no page.
Bytes WithLastGranule(Bytes ogg, int64_t granule);

} // namespace TestSupport
