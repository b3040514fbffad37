#pragma once
// What a decoder says about the PCM it delivers; the buffer picks the OpenAL
// format from it.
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

    u32 m_nKind = KIND_OGG;
    u32 m_nChannels = 0;      // interleaved channels
    u32 m_nFrequency = 0;     // sample frames per second
    u32 m_nBitsPerSample = 0; // 16 for Ogg Vorbis, the file's value for WAV
    u8 m_bExtensible = 0;     // 1 when the WAV format tag was 0xFFFE
};

} // namespace OAL
