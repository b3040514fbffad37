#pragma once
// The microphone: records into memory (11025 Hz, mono, 16-bit) and plays the
// recording back through a source. The audio device holds the one capture.
#include "Tier0/Utils/util_String.h"

namespace Utils {
class CFuncPtrWrapper;
}

namespace Ad {

class AudioSource;

class AudioCapture
{
public:
    // Values of GetState.
    enum : u32
    {
        STATE_IDLE = 0,
        STATE_LISTENING = 1, // auto mode, no voice heard yet
        STATE_RECORDING = 2,
        STATE_PLAYING_BACK = 3,
        STATE_PAUSED = 4,
    };

    virtual ~AudioCapture() = default;

    virtual u32 OpenDevice() = 0;
    virtual u32 CloseDevice() = 0;
    virtual bool IsOpen() = 0;
    virtual u32 GetState() = 0;
    // Records for at most that many seconds; in auto mode it listens and plays
    // each phrase back. False when not open or when recording cannot start.
    virtual bool Start(u32 nMaxSeconds, bool bAutoMode) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Reserved() = 0;
    // Writes the recording to the documents folder under the name.
    virtual u32 Save(const Utils::String& fileName) = 0;
    // A new source over a saved recording, or null.
    virtual AudioSource* Load(const Utils::String& fileName) = 0;
    virtual float GetPitch() = 0;
    // Pitch of the next playback.
    virtual void SetPitch(float fPitch) = 0;
    // Callback 0: a manual recording is full; 1: an auto-mode playback began.
    // Takes over the caller's reference; null clears the slot.
    virtual void SetCallback(u32 nIndex, Utils::CFuncPtrWrapper* callback) = 0;
};

} // namespace Ad
