#pragma once
// A decoder that turns a whole sound file into PCM at once. The buffer opens
// it, uploads GetData/GetSize and closes it inside one load.
#include "LibAux/Audio/oal_ALFormatInfo.h"

namespace Vfs {
class DataStream;
}

namespace OAL {

class ALAudioSample
{
public:
    ALFormatInfo m_Format; // valid after a successful Open

    // 1 ready, 0 failed. The stream may be closed once Open returns.
    virtual u32 Open(Vfs::DataStream* stream) = 0;
    // Frees what the decoder holds and deletes it; the caller must not touch it afterwards.
    virtual void Close() = 0;
    // Bytes of decoded PCM; 0 when there is none.
    virtual u32 GetSize() const = 0;
    // The decoded PCM; null when there is none.
    virtual const u8* GetData() const = 0;

protected:
    virtual ~ALAudioSample() = default;
};

} // namespace OAL
