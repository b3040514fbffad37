#pragma once
// The format a microphone recording is made in: linear PCM, signed and
// little-endian, one frame per packet.
#include "Tier0/Utils/util_Types.h"

namespace OAL {

struct CaptureFormat
{
    f64 m_fSampleRate = 0.0;     // frames per second
    u32 m_nFramesPerPacket = 0;  // always 1 for PCM
    u32 m_nBytesPerFrame = 0;    // (bits / 8, rounded down) x channels
    u32 m_nBytesPerPacket = 0;   // the same as a frame
    u32 m_nChannelsPerFrame = 0; // interleaved channels
    u32 m_nBitsPerChannel = 0;   // bits of one sample

    // The format for that rate, channel count and sample width.
    static CaptureFormat Make(u32 nSampleRate, u32 nChannels, u32 nBitsPerSample)
    {
        CaptureFormat format;
        format.m_fSampleRate = f64(nSampleRate);
        format.m_nFramesPerPacket = 1;
        format.m_nBytesPerFrame = nBitsPerSample / 8 * nChannels;
        format.m_nBytesPerPacket = format.m_nBytesPerFrame;
        format.m_nChannelsPerFrame = nChannels;
        format.m_nBitsPerChannel = nBitsPerSample;
        return format;
    }
};

} // namespace OAL
