#pragma once
// The sound-effect pool held by the audio device. Loading and playing arrive
// with the pool's own work; until then it records no sound: Preload, Play and
// PlayLoop answer 31, and there is nothing to stop, clear or reap.
#include "Engine/Audio/ad_AudioPool.h"

namespace OAL {

class ALAudioPool : public Ad::AudioPool
{
public:
    u32 Preload(const Utils::String& fileName) override;
    void Clear() override;
    u32 Play(const Utils::String& fileName, float fVolume, float fPitch) override;
    u32 PlayLoop(const Utils::String& fileName, float fVolume, float fPitch) override;
    void StopLoop(const Utils::String& fileName) override;

    // Once a frame from the device's Update: reaps finished one-shot sounds.
    void Update();
};

} // namespace OAL
