#include "LibAux/Audio/oal_ALWavStream.h"

#include <cstring>

#include "LibAux/Audio/oal_WavFile.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_DataBlob.h"

namespace OAL {

u32 ALWavStream::Open(Vfs::DataStream* stream)
{
    m_pFile = stream ? stream->GetDataBlob(0, 0, true) : nullptr;
    if (!m_pFile)
        return 0;
    WavFileLayout layout;
    if (!ReadWavLayout(stream->GetName().c_str(), m_pFile->GetData(), m_pFile->GetSize(), layout))
        return 0;
    m_Format = layout.m_Format;
    m_nDataStart = layout.m_nDataStart;
    m_nDataEnd = layout.m_nDataStart + layout.m_nDataSize;
    m_nReadPosition = m_nDataStart;
    return 1;
}

void ALWavStream::Close()
{
    Utils::SafeRelease(m_pFile);
    delete this;
}

u32 ALWavStream::Read(void* buffer, u32* byteCount)
{
    *byteCount = 0;
    if (!m_pFile || m_nReadPosition >= m_nDataEnd)
        return 0;
    const u32 left = m_nDataEnd - m_nReadPosition;
    const u32 count = left < AUDIO_STREAM_CHUNK ? left : AUDIO_STREAM_CHUNK;
    memcpy(buffer, m_pFile->GetData() + m_nReadPosition, count);
    *byteCount = count;
    m_nReadPosition += count;
    return 1;
}

void ALWavStream::Rewind()
{
    m_nReadPosition = m_nDataStart;
}

} // namespace OAL
