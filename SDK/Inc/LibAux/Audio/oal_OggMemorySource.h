#pragma once
// An Ogg Vorbis file in memory as libvorbisfile reads it, through the four
// callbacks below (same signatures as its ov_callbacks).
#include <cstddef>

#include "Tier0/Utils/util_Types.h"

namespace OAL {

struct OggMemorySource
{
    const u8* m_pData = nullptr; // the file's first byte; the bytes belong to the decoder or the stream
    i64 m_nSize = 0;             // bytes of the file
    i64 m_nPosition = 0;         // next byte to read, 0 to m_nSize
};

// Copies min(size x count, bytes left) bytes and returns that byte count.
size_t VorbisRead(void* destination, size_t size, size_t count, void* source);
// Origin 0 from the start, 1 from the position, 2 from the end; a target past
// the end stops at the end. 0, or -1 (position unchanged) for a target before
// the start or an unknown origin.
int VorbisSeek(void* source, i64 offset, int origin);
// Nothing to free: 0.
int VorbisClose(void* source);
long VorbisTell(void* source);

} // namespace OAL
