#pragma once
// Decodes a whole WAV file: a copy of its "data" chunk.
#include "LibAux/Audio/oal_ALAudioSample.h"

namespace Utils {
class DataBlob;
}

namespace OAL {

class ALWavSample : public ALAudioSample
{
public:
    ALWavSample() = default;

    u32 Open(Vfs::DataStream* stream) override;
    void Close() override;
    u32 GetSize() const override;
    const u8* GetData() const override;

protected:
    ~ALWavSample() override = default;

private:
    Utils::DataBlob* m_pPCM = nullptr; // the "data" body; null until Open finds one
};

} // namespace OAL
