#include "LibAux/Audio/oal_ALFormatInfo.h"

namespace OAL {

namespace {

const char* WavTagName(u32 tag)
{
    switch (tag) {
    case ALFormatInfo::WAV_TAG_PCM:
        return "PCM";
    case 2:
        return "MS ADPCM";
    case 3:
        return "IEEE float";
    case 6:
        return "A-law";
    case 7:
        return "mu-law";
    case 0x11:
        return "IMA ADPCM";
    case 0x31:
        return "GSM 6.10";
    case 0x50:
        return "MPEG";
    case 0x55:
        return "MPEG layer 3";
    case ALFormatInfo::WAV_TAG_EXTENSIBLE:
        return "extensible";
    default:
        return "unknown";
    }
}

} // namespace

Utils::String DescribeFormat(const ALFormatInfo& format)
{
    const Utils::String layout =
        Utils::String::Format("%u channel%s, %u Hz, %u bits", format.m_nChannels, format.m_nChannels == 1 ? "" : "s",
                              format.m_nFrequency, format.m_nBitsPerSample);
    if (format.m_nKind == ALFormatInfo::KIND_OGG)
        return Utils::String::Format("Ogg Vorbis, %s", layout.c_str());
    if (format.m_nKind != ALFormatInfo::KIND_WAV)
        return Utils::String::Format("decoder kind %u, %s", format.m_nKind, layout.c_str());
    if (format.m_nFormatTag == ALFormatInfo::WAV_TAG_NONE)
        return Utils::String("WAV without a readable \"fmt \" chunk");
    Utils::String tag = Utils::String::Format("WAV format tag 0x%04X (%s", format.m_nFormatTag, WavTagName(format.m_nFormatTag));
    if (format.m_nFormatTag == ALFormatInfo::WAV_TAG_EXTENSIBLE && format.m_nSubFormat != 0)
        tag += Utils::String::Format("; sub-format 0x%04X, %s", format.m_nSubFormat, WavTagName(format.m_nSubFormat));
    return Utils::String::Format("%s), %s", tag.c_str(), layout.c_str());
}

} // namespace OAL
