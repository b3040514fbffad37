#include "LibAux/Audio/oal_WavFile.h"

#include <cstring>

#include "Tier0/Utils/util_Debug.h"

namespace OAL {

namespace {

const u32 RIFF_HEADER_SIZE = 12;
const u32 CHUNK_HEADER_SIZE = 8;
const u32 FMT_MIN_SIZE = 16; // tag, channels, rate, byte rate, block align, bits
const u32 FMT_MAX_SIZE = 40; // the extensible form
const u32 FMT_SUB_FORMAT_OFFSET = 24; // the extensible form's sub-format GUID, whose first two bytes are a tag

u16 ReadU16(const u8* at)
{
    return u16(at[0] | (at[1] << 8));
}

u32 ReadU32(const u8* at)
{
    return u32(at[0]) | (u32(at[1]) << 8) | (u32(at[2]) << 16) | (u32(at[3]) << 24);
}

bool IsTag(const u8* at, const char* tag)
{
    return memcmp(at, tag, 4) == 0;
}

// Takes the tag, channels, frequency and bits of a format body. A plain or
// extensible body of at most 40 bytes is the format the file plays in; a body of
// any other tag only describes the file (for the message that refuses it) until
// one of those comes.
void ReadFormatChunk(const char* fileName, const u8* body, u32 size, ALFormatInfo& format, bool& bHavePCM)
{
    const u16 tag = ReadU16(body);
    const bool bPCM = tag == ALFormatInfo::WAV_TAG_PCM || tag == ALFormatInfo::WAV_TAG_EXTENSIBLE;
    if (bPCM && size > FMT_MAX_SIZE) {
        Utils::LogError("WAV [%s]: the \"fmt \" chunk is longer than %u bytes (%u); ignored.", fileName, FMT_MAX_SIZE,
                        size);
        return;
    }
    if (!bPCM && bHavePCM)
        return;
    bHavePCM = bHavePCM || bPCM;
    format.m_nFormatTag = tag;
    format.m_nChannels = ReadU16(body + 2);
    format.m_nFrequency = ReadU32(body + 4);
    format.m_nBitsPerSample = ReadU16(body + 14);
    format.m_bExtensible = tag == ALFormatInfo::WAV_TAG_EXTENSIBLE ? 1 : 0;
    format.m_nSubFormat =
        tag == ALFormatInfo::WAV_TAG_EXTENSIBLE && size == FMT_MAX_SIZE ? ReadU16(body + FMT_SUB_FORMAT_OFFSET) : 0;
}

} // namespace

// Offsets are 64-bit so a chunk size near 4 GB cannot wrap the walk back into
// the file; the walk ends when no whole chunk header is left.
bool ReadWavLayout(const char* fileName, const u8* data, u32 size, WavFileLayout& layout)
{
    layout = WavFileLayout();
    layout.m_Format.m_nKind = ALFormatInfo::KIND_WAV;
    layout.m_Format.m_nFormatTag = ALFormatInfo::WAV_TAG_NONE;
    if (!data || size < RIFF_HEADER_SIZE || !IsTag(data, "RIFF") || !IsTag(data + 8, "WAVE"))
        return false;

    bool bHavePCM = false;
    u64 offset = RIFF_HEADER_SIZE;
    while (offset + CHUNK_HEADER_SIZE <= size) {
        const u8* const header = data + offset;
        const u64 chunkSize = ReadU32(header + 4);
        const u64 bodyOffset = offset + CHUNK_HEADER_SIZE;
        const u64 present = size - bodyOffset;
        if (IsTag(header, "fmt ")) {
            if (chunkSize < FMT_MIN_SIZE)
                Utils::LogError("WAV [%s]: the \"fmt \" chunk is too short (%u bytes); ignored.", fileName,
                                u32(chunkSize));
            else if (chunkSize > present)
                Utils::LogError("WAV [%s]: the \"fmt \" chunk runs past the end of the file; ignored.", fileName);
            else
                ReadFormatChunk(fileName, data + bodyOffset, u32(chunkSize), layout.m_Format, bHavePCM);
        } else if (IsTag(header, "data")) {
            layout.m_bHasData = true;
            layout.m_nDataStart = u32(bodyOffset);
            layout.m_nDataSize = u32(chunkSize <= present ? chunkSize : present);
            if (chunkSize > present)
                Utils::LogError("WAV [%s]: the \"data\" chunk runs past the end of the file; cut to %u bytes.",
                                fileName, layout.m_nDataSize);
        }
        offset = bodyOffset + chunkSize + (chunkSize & 1);
    }
    return true;
}

} // namespace OAL
