#pragma once
// An MP3 file decoded by libmpg123 into signed 16-bit little-endian PCM, read
// chunk by chunk from the file and sought to any sample frame. The length is
// exact for files that carry the encoder's gapless information.
#include "Tier0/Utils/util_String.h"

struct mpg123_handle_struct;

namespace OAL {

class Mpg123Decoder
{
public:
    Mpg123Decoder() = default;
    ~Mpg123Decoder();
    Mpg123Decoder(const Mpg123Decoder&) = delete;
    Mpg123Decoder& operator=(const Mpg123Decoder&) = delete;

    // False (and closed) when the file cannot be read, holds no MPEG audio
    // frame, or decodes to neither mono nor stereo.
    bool Open(const Utils::String& path);
    void Close();
    bool IsOpen() const { return m_pHandle != nullptr; }

    u32 GetChannels() const { return m_nChannels; }
    // Sample frames per second.
    u32 GetRate() const { return m_nRate; }
    // Sample frames in the file.
    i64 GetLength() const { return m_nLength; }
    // Bytes of one sample frame.
    u32 GetFrameBytes() const { return m_nChannels * 2; }

    // Decodes the next whole frames into the buffer, at most byteCapacity bytes:
    // the byte count, 0 at the end of the file or once decoding has failed
    // (logged; the file ends there).
    u32 Read(u8* buffer, u32 byteCapacity);
    // Where the next Read starts, in sample frames (clamped to the length):
    // false when the decoder cannot seek there.
    bool Seek(i64 nFrame);
    // The sample frame the next Read starts at.
    i64 Tell() const { return m_nPosition; }

private:
    mpg123_handle_struct* m_pHandle = nullptr;
    int m_nFile = -1;
    Utils::String m_strPath; // for the log
    u32 m_nChannels = 0;
    u32 m_nRate = 0;
    i64 m_nLength = 0;
    i64 m_nPosition = 0;
    bool m_bFailed = false; // a decoding error ended the file
};

} // namespace OAL
