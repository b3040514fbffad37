#include "LibAux/Audio/oal_OggMemorySource.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace OAL {

size_t VorbisRead(void* destination, size_t size, size_t count, void* source)
{
    OggMemorySource* const memory = static_cast<OggMemorySource*>(source);
    if (!memory->m_pData || memory->m_nPosition >= memory->m_nSize || size == 0 || count == 0)
        return 0;
    const u64 left = u64(memory->m_nSize - memory->m_nPosition);
    const u64 wanted = count > std::numeric_limits<u64>::max() / size ? std::numeric_limits<u64>::max()
                                                                       : u64(size) * u64(count);
    const u64 copied = wanted < left ? wanted : left;
    memcpy(destination, memory->m_pData + memory->m_nPosition, size_t(copied));
    memory->m_nPosition += i64(copied);
    return size_t(copied);
}

// The offset is signed: libvorbisfile seeks back from the end with a negative one.
int VorbisSeek(void* source, i64 offset, int origin)
{
    OggMemorySource* const memory = static_cast<OggMemorySource*>(source);
    i64 base = 0;
    switch (origin) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = memory->m_nPosition;
        break;
    case SEEK_END:
        base = memory->m_nSize;
        break;
    default:
        fputs("*** ERROR *** Unknown seek command in VorbisSeek\n", stdout);
        return -1;
    }
    i64 target = 0;
    if (__builtin_add_overflow(base, offset, &target))
        target = offset > 0 ? memory->m_nSize : -1;
    if (target < 0)
        return -1;
    memory->m_nPosition = target < memory->m_nSize ? target : memory->m_nSize;
    return 0;
}

int VorbisClose(void*)
{
    return 0;
}

long VorbisTell(void* source)
{
    return long(static_cast<OggMemorySource*>(source)->m_nPosition);
}

} // namespace OAL
