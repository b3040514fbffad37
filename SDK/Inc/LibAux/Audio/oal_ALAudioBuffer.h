#pragma once
// An audio buffer over OpenAL: a whole sample decoded into one OpenAL buffer,
// or a stream that keeps its decoder and refills two OpenAL buffers chunk by
// chunk. Loaded from ".wav" and ".ogg" files (the extension compared exactly)
// or filled from PCM in memory.
#include "Engine/Audio/ad_AudioBuffer.h"
#include "LibAux/Audio/oal_ALFormatInfo.h"

namespace OAL {

class ALAudioStream;

class ALAudioBuffer : public Ad::AudioBuffer
{
public:
    // The mode word: bit 0 whole sample, bit 1 stream.
    enum : u32
    {
        MODE_SAMPLE = 1,
        MODE_STREAM = 2,
    };

    // How GetALFormat asks OpenAL for a format by name (alGetEnumValue's shape).
    typedef int (*FormatLookup)(const char* name);

    ALAudioBuffer(const Utils::String& name, ResourceDesc* desc, u32 sharingMode);

    // param is the mode word; 0 keeps the current one (whole sample for a new
    // buffer). 0 loaded, 31 failed (load state 4 or 3).
    u32 Load(Vfs::DataStream* stream, u64 param) override;
    // Gives up the OpenAL buffers that were generated and the stream decoder.
    void Unload() override;
    // The mode word.
    u64 GetLoadParam() const override { return m_nMode; }
    u32 CreateFromMemory(u32 nFrequency, u32 nChannels, u32 nBitsPerSample, const void* data, u32 nSize) override;
    bool IsStream() const override { return (m_nMode & MODE_STREAM) != 0; }

    // Uploads the stream's next chunk into that OpenAL buffer: nonzero when one
    // was uploaded, 0 at the end of the sound, for a whole sample, or when the
    // decoder fails (logged; the stream ends there).
    u32 FillStreamBuffer(u32 nALBuffer);
    // The next chunk is the sound's first again (streams only).
    void RewindStream();

    // The OpenAL buffer names sources play: a whole sample uses the first, a
    // stream both; 0 until generated.
    const u32* GetALBuffers() const { return m_nALBuffers; }
    // The OpenAL format of every upload into this buffer; 0 until one is chosen.
    u32 GetFormat() const { return m_nFormat; }

    // The OpenAL format for a decoder's PCM, 0 when OpenAL cannot play it. Names
    // are looked up through lookup (alGetEnumValue when null); Ogg mono and
    // stereo need no lookup.
    static u32 GetALFormat(const ALFormatInfo& format, FormatLookup lookup = nullptr);

protected:
    // Unloads.
    ~ALAudioBuffer() override;

private:
    bool LoadSample(Vfs::DataStream* stream, bool bWav);
    bool LoadStream(Vfs::DataStream* stream, bool bWav);
    // The decoder's next chunk; a decoder failure is logged and ends the stream.
    u32 ReadChunk(u8* scratch, u32& byteCount);
    void CloseStream();
    void DeleteALBuffers();

    u32 m_nALBuffers[2] = {0, 0};
    u32 m_nMode = MODE_SAMPLE;
    ALAudioStream* m_pStream = nullptr; // a stream's decoder, from Load to Unload
    u32 m_nFormat = 0;
};

} // namespace OAL
