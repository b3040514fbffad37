#pragma once
// Decodes an Ogg Vorbis file chunk by chunk from its own copy of the file.
#include "LibAux/Audio/oal_ALAudioStream.h"

namespace Utils {
class DataBlob;
}

namespace OAL {

struct OggVorbisFile;

class ALOggStream : public ALAudioStream
{
public:
    ALOggStream();

    // 1, or raises AudioDecodeError ("Could not read Ogg file from memory").
    u32 Open(Vfs::DataStream* stream) override;
    void Close() override;
    // Full chunks of AUDIO_STREAM_CHUNK bytes, a shorter one only at the end;
    // raises AudioDecodeError ("error") on damaged data.
    u32 Read(void* buffer, u32* byteCount) override;
    // Back to the first byte of the file.
    void Rewind() override;

protected:
    ~ALOggStream() override;

private:
    OggVorbisFile* m_pOgg;              // the reader over m_pFile
    Utils::DataBlob* m_pFile = nullptr; // the whole file, kept until Close
};

} // namespace OAL
