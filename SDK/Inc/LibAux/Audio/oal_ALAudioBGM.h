#pragma once
// The background music player held by the audio device. File music, the
// picked song and the cross-fade arrive with the music player's own work;
// until then it holds no player: Play and CrossFade answer 31 and change
// nothing, and every operation that needs a player does nothing, as it does
// whenever no music is loaded.
#include "Engine/Audio/ad_AudioBGM.h"

namespace OAL {

class ALAudioBGM : public Ad::AudioBGM
{
public:
    u32 Play(const Utils::String& fileName) override;
    u32 PickFromLibrary() override;
    u32 Resume() override;
    u32 Pause() override;
    u32 Stop() override;
    u32 CrossFade(const Utils::String& fileName, float fLength) override;
    void SetLoop(bool bLoop) override;
    void SetVolume(float fVolume) override;
    double GetCurrentTime() override;
    double GetDuration() override;
    void SetCurrentTime() override;

    // One fade step; the audio thread runs it once per pass.
    void UpdateFade();
    // The device's Suspend and Resume: pause the music and bring it back when it was playing.
    void OnSuspend();
    void OnResume();
    // The music's own volume, which the device's master volume scales.
    float GetVolume() const { return m_fVolume; }

private:
    bool m_bLoop = true;
    float m_fVolume = 1.0f;
};

} // namespace OAL
