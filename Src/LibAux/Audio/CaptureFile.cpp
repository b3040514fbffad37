#include "LibAux/Audio/oal_CaptureFile.h"

#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_MemFile.h"

namespace OAL {

namespace {

const u8 CAPTURE_FILE_MAGIC[4] = {0x50, 0x43, 0x4D, 0x46};

} // namespace

bool ReadCaptureFileHeader(Utils::MemFileReader& reader, const char* fileName, CaptureFileHeader& header)
{
    if (reader.GetRemaining() < CAPTURE_FILE_HEADER_SIZE) {
        Utils::LogError("AQAudioCapture: [%s] is too short for a capture file (%u bytes).", fileName,
                        reader.GetRemaining());
        return false;
    }
    u8 magic[4];
    reader.Read(magic, sizeof(magic));
    header.m_nSampleRate = reader.ReadUInt();
    header.m_nChannels = reader.ReadUInt();
    header.m_nBitsPerSample = reader.ReadUInt();
    header.m_nDataSize = reader.ReadUInt();
    if (header.m_nDataSize > reader.GetRemaining()) {
        Utils::LogError("AQAudioCapture: [%s] names %u bytes of samples but holds %u.", fileName, header.m_nDataSize,
                        reader.GetRemaining());
        return false;
    }
    return true;
}

void WriteCaptureFile(Utils::MemFileWriter& writer, const CaptureFileHeader& header, const void* samples)
{
    for (const u8 letter : CAPTURE_FILE_MAGIC)
        writer.WriteChar(letter);
    writer.WriteUInt(header.m_nSampleRate);
    writer.WriteUInt(header.m_nChannels);
    writer.WriteUInt(header.m_nBitsPerSample);
    writer.WriteUInt(header.m_nDataSize);
    if (header.m_nDataSize > 0)
        writer.Write(samples, header.m_nDataSize);
}

} // namespace OAL
