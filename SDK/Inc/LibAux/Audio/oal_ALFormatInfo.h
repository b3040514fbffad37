#pragma once
// What a decoder says about the PCM it delivers; the buffer picks the OpenAL
// format from it.
#include "Tier0/Utils/util_String.h"
#include "Tier0/Utils/util_Types.h"

namespace OAL {

// Bytes a stream decoder delivers, and a stream buffer uploads, per refill at most.
const u32 AUDIO_STREAM_CHUNK = 32768;

struct ALFormatInfo
{
    enum : u32
    {
        KIND_OGG = 0, // Ogg Vorbis, decoded to signed 16-bit
        KIND_WAV = 1, // RIFF WAVE, PCM as the file holds it
    };
    // WAV format tags (and the sub-format of an extensible file).
    enum : u32
    {
        WAV_TAG_NONE = 0, // no "fmt " chunk was read
        WAV_TAG_PCM = 1,
        WAV_TAG_EXTENSIBLE = 0xFFFE,
    };

    u32 m_nKind = KIND_OGG;
    u32 m_nChannels = 0;      // interleaved channels
    u32 m_nFrequency = 0;     // sample frames per second
    u32 m_nBitsPerSample = 0; // 16 for Ogg Vorbis, the file's value for WAV
    u8 m_bExtensible = 0;     // 1 when the WAV format tag was 0xFFFE
    u32 m_nFormatTag = WAV_TAG_PCM; // WAV: the "fmt " chunk's tag (3 float, 6 A-law, 7 mu-law, 0x11 IMA ADPCM...)
    u32 m_nSubFormat = 0;           // WAV extensible: the sub-format's tag (1 PCM, 3 float), 0 when not stated
};

// The format as a log line names it: container, WAV format tag, channels, rate, bits.
Utils::String DescribeFormat(const ALFormatInfo& format);

} // namespace OAL
