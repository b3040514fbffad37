#include "LibAux/Audio/oal_WavFile.h"

#include <cstring>

#include "Tier0/Utils/util_Debug.h"

namespace OAL {

namespace {

const u32 RIFF_HEADER_SIZE = 12;
const u32 CHUNK_HEADER_SIZE = 8;
const u32 FMT_MIN_SIZE = 16; // tag, channels, rate, byte rate, block align, bits
const u32 FMT_MAX_SIZE = 40; // the extensible form
const u16 FORMAT_TAG_PCM = 1;
const u16 FORMAT_TAG_EXTENSIBLE = 0xFFFE;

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

// Takes channels, frequency and bits from a plain or extensible format body;
// any other tag leaves the format as it was.
void ReadFormatChunk(const u8* body, ALFormatInfo& format)
{
    const u16 tag = ReadU16(body);
    if (tag != FORMAT_TAG_PCM && tag != FORMAT_TAG_EXTENSIBLE)
        return;
    format.m_nChannels = ReadU16(body + 2);
    format.m_nFrequency = ReadU32(body + 4);
    format.m_nBitsPerSample = ReadU16(body + 14);
    format.m_bExtensible = tag == FORMAT_TAG_EXTENSIBLE ? 1 : 0;
}

} // namespace

// Offsets are 64-bit so a chunk size near 4 GB cannot wrap the walk back into
// the file; the walk ends when no whole chunk header is left.
bool ReadWavLayout(const char* fileName, const u8* data, u32 size, WavFileLayout& layout)
{
    layout = WavFileLayout();
    layout.m_Format.m_nKind = ALFormatInfo::KIND_WAV;
    if (!data || size < RIFF_HEADER_SIZE || !IsTag(data, "RIFF") || !IsTag(data + 8, "WAVE"))
        return false;

    u64 offset = RIFF_HEADER_SIZE;
    while (offset + CHUNK_HEADER_SIZE <= size) {
        const u8* const header = data + offset;
        const u64 chunkSize = ReadU32(header + 4);
        const u64 bodyOffset = offset + CHUNK_HEADER_SIZE;
        const u64 present = size - bodyOffset;
        if (IsTag(header, "fmt ")) {
            if (chunkSize >= FMT_MIN_SIZE && chunkSize <= FMT_MAX_SIZE && chunkSize <= present)
                ReadFormatChunk(data + bodyOffset, layout.m_Format);
            else if (chunkSize < FMT_MIN_SIZE)
                Utils::LogError("WAV [%s]: the \"fmt \" chunk is too short (%u bytes); ignored.", fileName,
                                u32(chunkSize));
            else if (chunkSize > present)
                Utils::LogError("WAV [%s]: the \"fmt \" chunk runs past the end of the file; ignored.", fileName);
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
