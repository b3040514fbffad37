#include "OggVorbisFile.h"

#include "LibAux/Audio/oal_AudioDecodeError.h"

namespace OAL {

namespace {

const char* const OPEN_FAILED = "Could not read Ogg file from memory";

// ov_callbacks takes a 64-bit seek offset under its own type name.
int SeekCallback(void* source, ogg_int64_t offset, int origin)
{
    return VorbisSeek(source, i64(offset), origin);
}

} // namespace

void OggVorbisFile::Open(const u8* data, u32 size, ALFormatInfo& format)
{
    m_Source.m_pData = data;
    m_Source.m_nSize = data ? i64(size) : 0;
    m_Source.m_nPosition = 0;
    if (!data || size == 0)
        throw AudioDecodeError(OPEN_FAILED);

    const ov_callbacks callbacks = {VorbisRead, SeekCallback, VorbisClose, VorbisTell};
    if (ov_open_callbacks(&m_Source, &m_File, nullptr, 0, callbacks) != 0)
        throw AudioDecodeError(OPEN_FAILED);
    m_bOpen = true;

    const vorbis_info* const info = ov_info(&m_File, -1);
    if (!info || info->channels <= 0 || info->rate <= 0)
        throw AudioDecodeError(OPEN_FAILED);
    format.m_nKind = ALFormatInfo::KIND_OGG;
    format.m_nChannels = u32(info->channels);
    format.m_nFrequency = u32(info->rate);
    format.m_nBitsPerSample = 16;
    format.m_bExtensible = 0;
}

long OggVorbisFile::ReadPCM(u8* out, u32 count)
{
    int link = 0;
    const int LITTLE_ENDIAN_WORDS = 0, WORD_BYTES = 2, SIGNED_WORDS = 1;
    return ov_read(&m_File, reinterpret_cast<char*>(out), int(count), LITTLE_ENDIAN_WORDS, WORD_BYTES, SIGNED_WORDS,
                   &link);
}

void OggVorbisFile::Clear()
{
    if (m_bOpen)
        ov_clear(&m_File);
    m_bOpen = false;
    m_Source.m_pData = nullptr;
}

} // namespace OAL
