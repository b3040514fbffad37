#pragma once
// An audio device for the game's suites that writes down what the game asks
// of it: the effects the pool preloads and plays (with the last volume and
// pitch) and the music's cross-fades.
#include <string>
#include <vector>

#include "Engine/Audio/ad_AudioBGM.h"
#include "Engine/Audio/ad_AudioPool.h"
#include "TestSupport/StubAudioDevice.h"

namespace GameFixtures {

class RecordingPool : public Ad::AudioPool
{
public:
    u32 Preload(const Utils::String& fileName) override
    {
        m_Preloaded.push_back(fileName);
        return 31; // no such file here: the manager goes on
    }
    void Clear() override {}
    u32 Play(const Utils::String& fileName, float fVolume, float fPitch) override
    {
        if (!m_bEnabled)
            return 31;
        m_Played.push_back(fileName);
        m_fLastVolume = fVolume;
        m_fLastPitch = fPitch;
        return 0;
    }
    u32 PlayLoop(const Utils::String&, float, float) override { return 0; }
    void StopLoop(const Utils::String&) override {}

    std::vector<std::string> m_Preloaded;
    std::vector<std::string> m_Played;
    float m_fLastVolume = 0.0f;
    float m_fLastPitch = 0.0f;
};

// Writes down every cross-fade: "<file>@<length>".
class RecordingMusic : public Ad::AudioBGM
{
public:
    u32 Play(const Utils::String&) override { return 0; }
    u32 PickFromLibrary() override { return 31; }
    u32 Resume() override { return 0; }
    u32 Pause() override { return 0; }
    u32 Stop() override { return 0; }
    u32 CrossFade(const Utils::String& fileName, float fLength) override
    {
        m_Fades.push_back(fileName + "@" + std::to_string(fLength).substr(0, 3));
        return 0;
    }
    void SetLoop(bool) override {}
    void SetVolume(float) override {}
    double GetCurrentTime() override { return 0.0; }
    double GetDuration() override { return 0.0; }
    void SetCurrentTime() override {}

    std::vector<std::string> m_Fades;
};

class RecordingAudioDevice : public TestSupport::StubAudioDevice
{
public:
    Ad::AudioBGM* GetBGM() override { return &m_Music; }
    Ad::AudioPool* GetPool() override { return &m_Pool; }

    RecordingPool m_Pool;
    RecordingMusic m_Music;
};

} // namespace GameFixtures
