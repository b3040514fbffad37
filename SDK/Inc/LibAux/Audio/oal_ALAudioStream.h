#pragma once
// A decoder that hands a sound out in chunks of at most AUDIO_STREAM_CHUNK
// bytes for as long as its buffer lives. It keeps its own copy of the file.
#include "LibAux/Audio/oal_ALFormatInfo.h"

namespace Vfs {
class DataStream;
}

namespace OAL {

class ALAudioStream
{
public:
    ALFormatInfo m_Format; // valid after a successful Open

    // 1 ready, 0 failed. The stream may be closed once Open returns.
    virtual u32 Open(Vfs::DataStream* stream) = 0;
    // Frees what the decoder holds and deletes it; the caller must not touch it afterwards.
    virtual void Close() = 0;
    // Writes the next chunk into buffer (AUDIO_STREAM_CHUNK bytes of room) and its
    // length into *byteCount: 1 when a byte was delivered, 0 at the end of the sound.
    virtual u32 Read(void* buffer, u32* byteCount) = 0;
    // The next Read starts at the beginning of the sound again.
    virtual void Rewind() = 0;

protected:
    virtual ~ALAudioStream() = default;
};

} // namespace OAL
