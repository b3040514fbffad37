#pragma once
// An audio device that does nothing: a base for test devices that only care
// about the pool (or one other member). Initialize succeeds, nothing is opened,
// no source is made.
#include "Engine/Audio/ad_AudioDevice.h"

namespace TestSupport {

class StubAudioDevice : public Ad::AudioDevice
{
public:
    u32 Initialize(Vfs::FileSystem*, void*) override { return 0; }
    const std::vector<AudioDriverInfo>& GetDriverList() const override { return m_Drivers; }
    u32 Open(u32) override { return 0; }
    u32 Close() override { return 0; }
    Ad::AudioSource* CreateSource(Ad::AudioBuffer*, u32) override { return nullptr; }
    Ad::AudioListener* GetListener() override { return nullptr; }
    void SetMasterVolume(float fVolume) override { m_fMasterVolume = fVolume; }
    Ad::AudioCapture* GetCapture() override { return nullptr; }
    Ad::AudioBGM* GetBGM() override { return nullptr; }
    void SetDopplerFactor(float fFactor) override { m_fDopplerFactor = fFactor; }
    float GetDopplerFactor() const override { return m_fDopplerFactor; }
    void SetDopplerVelocity(float fVelocity) override { m_fDopplerVelocity = fVelocity; }
    float GetDopplerVelocity() const override { return m_fDopplerVelocity; }

private:
    std::vector<AudioDriverInfo> m_Drivers;
    float m_fDopplerFactor = 1.0f;
    float m_fDopplerVelocity = 1.0f;
};

} // namespace TestSupport
