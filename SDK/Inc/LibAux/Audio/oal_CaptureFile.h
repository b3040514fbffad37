#pragma once
// The file a microphone recording is saved in: "PCMF", the sample rate,
// channels, bits per sample and data size as little-endian 32-bit values,
// then the samples as recorded. No version, no padding. Readers take any
// first four bytes.
#include "Tier0/Utils/util_Types.h"

namespace Utils {
class MemFileReader;
class MemFileWriter;
} // namespace Utils

namespace OAL {

struct CaptureFileHeader
{
    u32 m_nSampleRate = 0;    // frames per second
    u32 m_nChannels = 0;      // interleaved channels
    u32 m_nBitsPerSample = 0; // 8 or 16 when the file can be played
    u32 m_nDataSize = 0;      // bytes of samples after the header
};

// Bytes before the samples.
constexpr u32 CAPTURE_FILE_HEADER_SIZE = 20;
// Bytes of the recording file a capture file is written with: the user's voice.
constexpr u32 CAPTURE_FILE_MODE = 0600;

// Reads the header and leaves the reader at the samples. False (logged with
// the name) when the file is shorter than the header or holds fewer bytes
// than the header's data size.
bool ReadCaptureFileHeader(Utils::MemFileReader& reader, const char* fileName, CaptureFileHeader& header);

// Appends the header and the header's data size of samples.
void WriteCaptureFile(Utils::MemFileWriter& writer, const CaptureFileHeader& header, const void* samples);

} // namespace OAL
