#pragma once
// The background music: one compressed music file of the bundle at a time,
// switched with a cross-fade, or a song picked from the user's library. The
// audio device holds the one player.
#include "Tier0/Utils/util_String.h"

namespace Ad {

class AudioBGM
{
public:
    virtual ~AudioBGM() = default;

    // Makes the file the current music, prepared but not started (Resume starts
    // it): 0, or 31 for the current file or while the device is disabled.
    virtual u32 Play(const Utils::String& fileName) = 0;
    // Shows the music-library picker; the pick completes later. 31.
    virtual u32 PickFromLibrary() = 0;
    // Starts or continues the music: 0, or 31 while the device is disabled.
    virtual u32 Resume() = 0;
    virtual u32 Pause() = 0;
    // Stops the music and forgets the current file name: 0.
    virtual u32 Stop() = 0;
    // Fades over to the file; the length counts in fade steps of 0.01, one per
    // pass of the audio thread. 0, or 31 while the device is disabled.
    virtual u32 CrossFade(const Utils::String& fileName, float fLength) = 0;
    virtual void SetLoop(bool bLoop) = 0;
    // Gain of the music = master volume x this volume.
    virtual void SetVolume(float fVolume) = 0;
    // Seconds.
    virtual double GetCurrentTime() = 0;
    virtual double GetDuration() = 0;
    // Back to the start of the current file.
    virtual void SetCurrentTime() = 0;
};

} // namespace Ad
