#pragma once
// The libvorbisfile reader both Ogg decoders open over a file in memory.
#include <vorbis/vorbisfile.h>

#include "LibAux/Audio/oal_ALFormatInfo.h"
#include "LibAux/Audio/oal_OggMemorySource.h"

namespace OAL {

struct OggVorbisFile
{
    OggMemorySource m_Source;
    OggVorbis_File m_File;
    bool m_bOpen = false;  // m_File holds a reader that ov_clear must free
    u32 m_nFrameBytes = 0; // one sample frame of PCM: 2 bytes a channel

    // Opens the reader over the bytes (which must outlive it) and describes its
    // PCM; raises AudioDecodeError ("Could not read Ogg file from memory").
    void Open(const u8* data, u32 size, ALFormatInfo& format);
    // One ov_read of at most count bytes of signed 16-bit little-endian PCM, in
    // whole frames (libvorbisfile fails a request smaller than one frame), with
    // the channels of a surround layout in OpenAL's order.
    long ReadPCM(u8* out, u32 count);
    // Frees the reader; the bytes are left alone.
    void Clear();
};

} // namespace OAL
