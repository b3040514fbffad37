#pragma once
// Decodes a whole Ogg Vorbis file to signed 16-bit little-endian PCM.
#include "LibAux/Audio/oal_ALAudioSample.h"

namespace Utils {
class DataBlob;
}

namespace OAL {

struct OggVorbisFile;

class ALOggSample : public ALAudioSample
{
public:
    // The most PCM one sample decodes to by default; a longer sound is refused.
    static constexpr u32 MAX_PCM_BYTES = 64u << 20;

    explicit ALOggSample(u32 nMaxPCMBytes = MAX_PCM_BYTES);

    // 1, or raises AudioDecodeError ("Could not read Ogg file from memory").
    u32 Open(Vfs::DataStream* stream) override;
    void Close() override;
    u32 GetSize() const override;
    const u8* GetData() const override;

protected:
    ~ALOggSample() override;

private:
    OggVorbisFile* m_pOgg;             // the reader over the stream's bytes
    Utils::DataBlob* m_pPCM = nullptr; // the decoded samples
    u32 m_nDecoded = 0;                // bytes of m_pPCM the decoding filled
    u32 m_nMaxPCMBytes;
};

} // namespace OAL
