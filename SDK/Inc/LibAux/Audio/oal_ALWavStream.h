#pragma once
// Hands a WAV file's "data" chunk out in chunks, straight from its own copy of the file.
#include "LibAux/Audio/oal_ALAudioStream.h"

namespace Utils {
class DataBlob;
}

namespace OAL {

class ALWavStream : public ALAudioStream
{
public:
    ALWavStream() = default;

    u32 Open(Vfs::DataStream* stream) override;
    void Close() override;
    u32 Read(void* buffer, u32* byteCount) override;
    void Rewind() override;

protected:
    ~ALWavStream() override = default;

private:
    Utils::DataBlob* m_pFile = nullptr; // the whole file, kept until Close
    u32 m_nDataStart = 0;               // first byte of the "data" body
    u32 m_nDataEnd = 0;                 // just past it
    u32 m_nReadPosition = 0;            // next byte to deliver
};

} // namespace OAL
