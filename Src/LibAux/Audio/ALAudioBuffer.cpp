#include "LibAux/Audio/oal_ALAudioBuffer.h"

#include <AL/al.h>

#include <cstring>
#include <exception>

#include "LibAux/Audio/oal_ALError.h"
#include "LibAux/Audio/oal_ALOggSample.h"
#include "LibAux/Audio/oal_ALOggStream.h"
#include "LibAux/Audio/oal_ALWavSample.h"
#include "LibAux/Audio/oal_ALWavStream.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_Debug.h"

namespace OAL {

namespace {

const u32 FORMAT_MONO8 = 0x1100;
const u32 FORMAT_MONO16 = 0x1101;
const u32 FORMAT_STEREO8 = 0x1102;
const u32 FORMAT_STEREO16 = 0x1103;

u32 FormatByName(ALAudioBuffer::FormatLookup lookup, const char* name)
{
    const int value = lookup ? lookup(name) : alGetEnumValue(name);
    return value > 0 ? u32(value) : 0;
}

// Opens a decoder; a failure (also one it raises) is logged, and the caller closes it.
template <class Decoder> bool OpenDecoder(Decoder* decoder, Vfs::DataStream* stream)
{
    try {
        if (decoder->Open(stream))
            return true;
        Utils::LogError("ALAudioBuffer: [%s] is not a WAV file.", stream->GetName().c_str());
    } catch (const std::exception& error) {
        Utils::LogError("ALAudioBuffer: [%s] cannot be decoded (%s).", stream->GetName().c_str(), error.what());
    }
    return false;
}

bool CheckFormat(u32 format, const ALFormatInfo& info, const Utils::String& fileName)
{
    if (format != 0)
        return true;
    Utils::LogError("ALAudioBuffer: [%s] has no playable format (%s).", fileName.c_str(), DescribeFormat(info).c_str());
    return false;
}

// OpenAL refuses a PCM upload that ends inside a frame, as a cut-short file's
// last chunk does: such a tail is left out.
ALsizei WholeFrames(const ALFormatInfo& format, u32 byteCount)
{
    const u32 frameBytes = format.m_nChannels * (format.m_nBitsPerSample / 8);
    const bool bPCM = format.m_nBitsPerSample == 8 || format.m_nBitsPerSample == 16;
    return ALsizei(bPCM && frameBytes != 0 ? byteCount - byteCount % frameBytes : byteCount);
}

} // namespace

ALAudioBuffer::ALAudioBuffer(const Utils::String& name, ResourceDesc* desc, u32 sharingMode)
    : Ad::AudioBuffer(name, desc, sharingMode)
{
}

ALAudioBuffer::~ALAudioBuffer()
{
    Unload();
}

u32 ALAudioBuffer::GetALFormat(const ALFormatInfo& format, FormatLookup lookup)
{
    const u32 channels = format.m_nChannels;
    const u32 bits = format.m_nBitsPerSample;
    if (format.m_nKind == ALFormatInfo::KIND_OGG) {
        switch (channels) {
        case 1:
            return FORMAT_MONO16;
        case 2:
            return FORMAT_STEREO16;
        case 4:
            return FormatByName(lookup, "AL_FORMAT_QUAD16");
        case 6:
            return FormatByName(lookup, "AL_FORMAT_51CHN16");
        case 7:
            return FormatByName(lookup, "AL_FORMAT_61CHN16");
        case 8:
            return FormatByName(lookup, "AL_FORMAT_71CHN16");
        default:
            return 0;
        }
    }
    if (format.m_nKind != ALFormatInfo::KIND_WAV)
        return 0;
    // Only PCM is uploaded as the file holds it; an extensible file that names
    // another sub-format (float, mu-law...) is no more PCM than its plain form.
    const bool bPCMTag = format.m_nFormatTag == ALFormatInfo::WAV_TAG_PCM ||
                         format.m_nFormatTag == ALFormatInfo::WAV_TAG_EXTENSIBLE;
    if (!bPCMTag || (format.m_nSubFormat != 0 && format.m_nSubFormat != ALFormatInfo::WAV_TAG_PCM))
        return 0;
    struct WavFormat
    {
        u32 channels;
        u32 bits;
        bool plainOnly; // not for the extensible tag
        const char* name;
    };
    static const WavFormat WAV_FORMATS[] = {
        {1, 16, false, "AL_FORMAT_MONO16"},   {1, 8, false, "AL_FORMAT_MONO8"},
        {1, 4, false, "AL_FORMAT_MONO_IMA4"}, {2, 16, false, "AL_FORMAT_STEREO16"},
        {2, 8, false, "AL_FORMAT_STEREO8"},   {2, 4, false, "AL_FORMAT_STEREO_IMA4"},
        {4, 16, true, "AL_FORMAT_QUAD16"},
    };
    for (const WavFormat& entry : WAV_FORMATS) {
        if (entry.channels == channels && entry.bits == bits && !(entry.plainOnly && format.m_bExtensible))
            return FormatByName(lookup, entry.name);
    }
    return 0;
}

u32 ALAudioBuffer::Load(Vfs::DataStream* stream, u64 param)
{
    if (param != 0)
        m_nMode = u32(param);
    Unload();
    const Utils::String extension = stream ? stream->GetName().Extension('.') : Utils::String();
    const bool bWav = extension == "wav";
    bool bLoaded = false;
    if (!bWav && extension != "ogg")
        Utils::LogError("ALAudioBuffer: [%s] is neither a \".wav\" nor an \".ogg\" file.",
                        stream ? stream->GetName().c_str() : "");
    else
        bLoaded = (m_nMode & MODE_SAMPLE) ? LoadSample(stream, bWav) : LoadStream(stream, bWav);
    if (!bLoaded)
        Unload();
    SetLoadState(bLoaded ? Base::RESOURCE_LOADED : Base::RESOURCE_LOAD_FAILED);
    SetLoadDone(true);
    return bLoaded ? RESULT_OK : RESULT_FAIL;
}

// OpenAL keeps one error: one left by another caller must not fail this load,
// and this load's own upload errors must not pass unnoticed.
bool ALAudioBuffer::LoadSample(Vfs::DataStream* stream, bool bWav)
{
    ALAudioSample* const decoder = bWav ? static_cast<ALAudioSample*>(new ALWavSample)
                                        : static_cast<ALAudioSample*>(new ALOggSample);
    bool bLoaded = OpenDecoder(decoder, stream);
    if (bLoaded) {
        m_nFormat = GetALFormat(decoder->m_Format);
        bLoaded = CheckFormat(m_nFormat, decoder->m_Format, stream->GetName());
    }
    if (bLoaded) {
        alGetError();
        alGenBuffers(1, &m_nALBuffers[0]);
        alBufferData(m_nALBuffers[0], ALenum(m_nFormat), decoder->GetData(),
                     WholeFrames(decoder->m_Format, decoder->GetSize()), ALsizei(decoder->m_Format.m_nFrequency));
        bLoaded = !CheckALError(Utils::String("ALAudioBuffer::Load"), true);
    }
    decoder->Close();
    return bLoaded;
}

bool ALAudioBuffer::LoadStream(Vfs::DataStream* stream, bool bWav)
{
    m_pStream = bWav ? static_cast<ALAudioStream*>(new ALWavStream) : static_cast<ALAudioStream*>(new ALOggStream);
    if (!OpenDecoder(m_pStream, stream))
        return false;
    m_nFormat = GetALFormat(m_pStream->m_Format);
    if (!CheckFormat(m_nFormat, m_pStream->m_Format, stream->GetName()))
        return false;
    alGetError();
    alGenBuffers(2, m_nALBuffers);
    // A sound shorter than one chunk leaves the second buffer empty.
    u8 scratch[AUDIO_STREAM_CHUNK];
    for (u32 name : m_nALBuffers) {
        u32 byteCount = 0;
        ReadChunk(scratch, byteCount);
        alBufferData(name, ALenum(m_nFormat), scratch, WholeFrames(m_pStream->m_Format, byteCount),
                     ALsizei(m_pStream->m_Format.m_nFrequency));
    }
    return !CheckALError(Utils::String("ALAudioBuffer::Load"), true);
}

u32 ALAudioBuffer::ReadChunk(u8* scratch, u32& byteCount)
{
    byteCount = 0;
    try {
        return m_pStream->Read(scratch, &byteCount);
    } catch (const std::exception& error) {
        Utils::LogError("ALAudioBuffer: stream [%s] failed to decode (%s); it ends here.", GetName().c_str(),
                        error.what());
        byteCount = 0;
        return 0;
    }
}

u32 ALAudioBuffer::FillStreamBuffer(u32 nALBuffer)
{
    if ((m_nMode & MODE_SAMPLE) || !m_pStream)
        return 0;
    u8 scratch[AUDIO_STREAM_CHUNK];
    memset(scratch, 0, sizeof(scratch));
    u32 byteCount = 0;
    const u32 result = ReadChunk(scratch, byteCount);
    if (result != 0)
        alBufferData(nALBuffer, ALenum(m_nFormat), scratch, WholeFrames(m_pStream->m_Format, byteCount),
                     ALsizei(m_pStream->m_Format.m_nFrequency));
    return result;
}

void ALAudioBuffer::RewindStream()
{
    if ((m_nMode & MODE_STREAM) && m_pStream)
        m_pStream->Rewind();
}

u32 ALAudioBuffer::CreateFromMemory(u32 nFrequency, u32 nChannels, u32 nBitsPerSample, const void* data, u32 nSize)
{
    u32 format = 0;
    if (nChannels == 1 && nBitsPerSample == 8)
        format = FORMAT_MONO8;
    else if (nChannels == 1 && nBitsPerSample == 16)
        format = FORMAT_MONO16;
    else if (nChannels == 2 && nBitsPerSample == 8)
        format = FORMAT_STEREO8;
    else if (nChannels == 2 && nBitsPerSample == 16)
        format = FORMAT_STEREO16;
    if (format == 0 || (!data && nSize != 0))
        return RESULT_FAIL;
    m_nFormat = format;
    alGetError();
    // A second fill reuses the buffer instead of leaking it.
    if (m_nALBuffers[0] == 0)
        alGenBuffers(1, &m_nALBuffers[0]);
    alBufferData(m_nALBuffers[0], ALenum(format), data, ALsizei(nSize), ALsizei(nFrequency));
    return CheckALError(Utils::String("ALAudioBuffer::CreateFromMemory"), true) ? RESULT_FAIL : RESULT_OK;
}

void ALAudioBuffer::CloseStream()
{
    if (m_pStream)
        m_pStream->Close();
    m_pStream = nullptr;
}

void ALAudioBuffer::DeleteALBuffers()
{
    for (u32& name : m_nALBuffers) {
        if (name != 0)
            alDeleteBuffers(1, &name);
        name = 0;
    }
}

void ALAudioBuffer::Unload()
{
    CloseStream();
    DeleteALBuffers();
}

} // namespace OAL
