#include "OggVorbisFile.h"

#include <cstring>

#include "LibAux/Audio/oal_AudioDecodeError.h"

namespace OAL {

namespace {

const char* const OPEN_FAILED = "Could not read Ogg file from memory";

// ov_callbacks takes a 64-bit seek offset under its own type name.
int SeekCallback(void* source, ogg_int64_t offset, int origin)
{
    return VorbisSeek(source, i64(offset), origin);
}

// Vorbis orders surround channels front-left, centre, front-right, then the
// side and rear pairs and the LFE last; OpenAL's formats of as many channels
// take front-left, front-right, centre, LFE, then the rear and side pairs. Each
// table gives, for every OpenAL channel, the Vorbis channel it comes from.
// Mono, stereo and quad have one order in both; 3 and 5 channels have no
// OpenAL format and stay as they are.
const u8* OpenALChannelOrder(int channels)
{
    static const u8 X51[6] = {0, 2, 1, 5, 3, 4};       // FL FR C LFE RL RR
    static const u8 X61[7] = {0, 2, 1, 6, 5, 3, 4};    // FL FR C LFE RC SL SR
    static const u8 X71[8] = {0, 2, 1, 7, 5, 6, 3, 4}; // FL FR C LFE RL RR SL SR
    switch (channels) {
    case 6:
        return X51;
    case 7:
        return X61;
    case 8:
        return X71;
    default:
        return nullptr;
    }
}

void ToOpenALOrder(u8* pcm, long bytes, int channels)
{
    const u8* const order = OpenALChannelOrder(channels);
    if (!order)
        return;
    const long frameBytes = long(channels) * 2;
    u8 frame[16];
    for (long at = 0; at + frameBytes <= bytes; at += frameBytes) {
        memcpy(frame, pcm + at, size_t(frameBytes));
        for (int channel = 0; channel < channels; ++channel) {
            pcm[at + 2 * channel] = frame[2 * order[channel]];
            pcm[at + 2 * channel + 1] = frame[2 * order[channel] + 1];
        }
    }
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
    m_nFrameBytes = format.m_nChannels * 2;
}

long OggVorbisFile::ReadPCM(u8* out, u32 count)
{
    int link = 0;
    const int LITTLE_ENDIAN_WORDS = 0, WORD_BYTES = 2, SIGNED_WORDS = 1;
    const u32 wholeFrames = m_nFrameBytes != 0 ? count - count % m_nFrameBytes : count;
    const long got = ov_read(&m_File, reinterpret_cast<char*>(out), int(wholeFrames), LITTLE_ENDIAN_WORDS, WORD_BYTES,
                             SIGNED_WORDS, &link);
    // A chained file may change its layout from link to link: the frames
    // just read are in the layout of theirs.
    const vorbis_info* const info = got > 0 ? ov_info(&m_File, link) : nullptr;
    if (info)
        ToOpenALOrder(out, got, info->channels);
    return got;
}

void OggVorbisFile::Clear()
{
    if (m_bOpen)
        ov_clear(&m_File);
    m_bOpen = false;
    m_Source.m_pData = nullptr;
}

} // namespace OAL
