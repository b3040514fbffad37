#include "LibAux/Audio/oal_ALOggStream.h"

#include "LibAux/Audio/oal_AudioDecodeError.h"
#include "OggVorbisFile.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_DataBlob.h"

namespace OAL {

ALOggStream::ALOggStream() : m_pOgg(new OggVorbisFile) {}

ALOggStream::~ALOggStream()
{
    delete m_pOgg;
}

u32 ALOggStream::Open(Vfs::DataStream* stream)
{
    m_pFile = stream ? stream->GetDataBlob(0, 0, true) : nullptr;
    m_pOgg->Open(m_pFile ? m_pFile->GetData() : nullptr, m_pFile ? m_pFile->GetSize() : 0, m_Format);
    return 1;
}

void ALOggStream::Close()
{
    m_pOgg->Clear();
    Utils::SafeRelease(m_pFile);
    delete this;
}

u32 ALOggStream::Read(void* buffer, u32* byteCount)
{
    *byteCount = 0;
    if (!m_pOgg->m_bOpen)
        return 0;
    u8* const out = static_cast<u8*>(buffer);
    // A chunk holds whole frames: 32760 bytes of a six-channel sound.
    const u32 frameBytes = m_pOgg->m_nFrameBytes;
    while (AUDIO_STREAM_CHUNK - *byteCount >= frameBytes) {
        const long got = m_pOgg->ReadPCM(out + *byteCount, AUDIO_STREAM_CHUNK - *byteCount);
        if (got == 0)
            break;
        if (got < 0)
            throw AudioDecodeError("error");
        *byteCount += u32(got);
    }
    return *byteCount != 0 ? 1 : 0;
}

void ALOggStream::Rewind()
{
    if (m_pOgg->m_bOpen)
        ov_raw_seek(&m_pOgg->m_File, 0);
}

} // namespace OAL
