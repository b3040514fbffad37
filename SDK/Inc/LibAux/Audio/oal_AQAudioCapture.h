#pragma once
// The microphone capture held by the audio device. Recording arrives with the
// capture's own work; until then the device does not open, so nothing records,
// saves or loads. The pitch and the callbacks are kept as they are set.
#include "Engine/Audio/ad_AudioCapture.h"

namespace OAL {

class AQAudioCapture : public Ad::AudioCapture
{
public:
    AQAudioCapture() = default;
    // Releases the callbacks.
    ~AQAudioCapture() override;
    AQAudioCapture(const AQAudioCapture&) = delete;
    AQAudioCapture& operator=(const AQAudioCapture&) = delete;

    // 31: there is no recorder yet.
    u32 OpenDevice() override;
    // Releases both callbacks; 0.
    u32 CloseDevice() override;
    bool IsOpen() override;
    u32 GetState() override;
    bool Start(u32 nMaxSeconds, bool bAutoMode) override;
    void Stop() override;
    void Pause() override;
    void Reserved() override;
    // 31: nothing was recorded.
    u32 Save(const Utils::String& fileName) override;
    Ad::AudioSource* Load(const Utils::String& fileName) override;
    float GetPitch() override;
    void SetPitch(float fPitch) override;
    // Index 0 or 1; the callback of any other index is released at once.
    void SetCallback(u32 nIndex, Utils::CFuncPtrWrapper* callback) override;

private:
    float m_fPitch = 1.0f;
    u32 m_nState = STATE_IDLE;
    Utils::CFuncPtrWrapper* m_pCallbacks[2] = {nullptr, nullptr};
};

} // namespace OAL
