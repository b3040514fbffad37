#pragma once
// Finds the parts of a RIFF WAVE file by walking its chunks: the format of the
// last plain or extensible "fmt " chunk (or, without one, of the last chunk of
// another tag, which only names what the file is) and the body of the last
// "data" chunk. Every offset is checked against the bytes present, so a
// damaged file never sends a reader past its end.
#include "LibAux/Audio/oal_ALFormatInfo.h"

namespace OAL {

struct WavFileLayout
{
    ALFormatInfo m_Format;   // kind WAV; tag, channels, frequency and bits stay 0 without a readable "fmt " chunk
    bool m_bHasData = false; // a "data" chunk was found
    u32 m_nDataStart = 0;    // offset of the "data" body in the file
    u32 m_nDataSize = 0;     // its length, cut at the end of the file
};

// False unless the bytes hold at least 12 bytes with "RIFF" at 0 and "WAVE" at 8.
// The name only labels the log lines of a damaged file.
bool ReadWavLayout(const char* fileName, const u8* data, u32 size, WavFileLayout& layout);

} // namespace OAL
