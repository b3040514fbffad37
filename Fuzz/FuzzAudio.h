#pragma once
// Well-formed sound files for the audio fuzz targets to mutate: WAV files of
// several chunk layouts, Ogg Vorbis and MP3 files encoded once per process.
#include <vector>

#include "TestSupport/Mp3Writer.h"
#include "TestSupport/OggWriter.h"
#include "TestSupport/WavWriter.h"

namespace FuzzAudio {

// Chunks in the usual order, the data before the format, an odd chunk with its
// pad byte, an extensible format, and two data chunks.
inline std::vector<unsigned char> SampleWav(unsigned index)
{
    using TestSupport::WavChunk;
    using TestSupport::WavFmtBody;
    const TestSupport::Bytes pcm = TestSupport::PatternBytes(300, index);
    switch (index % 5) {
    case 0:
        return TestSupport::WritePcmWav(2, 22050, 16, pcm);
    case 1:
        return TestSupport::WriteWav({{"data", pcm}, {"fmt ", WavFmtBody(1, 1, 8000, 8)}});
    case 2:
        return TestSupport::WriteWav(
            {{"LIST", TestSupport::PatternBytes(7, 2)}, {"fmt ", WavFmtBody(1, 1, 11025, 16, 18)}, {"data", pcm}});
    case 3:
        return TestSupport::WriteWav({{"fmt ", WavFmtBody(0xFFFE, 4, 48000, 16, 40)}, {"data", pcm}});
    default:
        return TestSupport::WriteWav(
            {{"fmt ", WavFmtBody(1, 2, 44100, 8)}, {"data", pcm}, {"data", TestSupport::PatternBytes(33, 3)}});
    }
}

// Mono and stereo tones of a few hundred milliseconds.
inline std::vector<unsigned char> SampleOgg(unsigned index)
{
    static const std::vector<std::vector<unsigned char>> samples = {
        TestSupport::EncodeOggVorbis(TestSupport::SineTone(4000, 1, 8000, 440.0, 0.5), 1, 8000),
        TestSupport::EncodeOggVorbis(TestSupport::SineTone(6000, 2, 22050, 300.0, 0.4), 2, 22050, 0.0f),
    };
    return samples[index % samples.size()];
}

// Mono and stereo music of a fraction of a second.
inline std::vector<unsigned char> SampleMp3(unsigned index)
{
    static const std::vector<std::vector<unsigned char>> samples = {
        TestSupport::EncodeMp3(TestSupport::SineTone(3000, 1, 8000, 440.0, 0.5), 1, 8000, 16),
        TestSupport::EncodeMp3(TestSupport::SineTone(6000, 2, 22050, 300.0, 0.4), 2, 22050, 64),
    };
    return samples[index % samples.size()];
}

} // namespace FuzzAudio
