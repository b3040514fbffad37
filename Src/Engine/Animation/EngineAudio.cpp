#include "Engine/Animation/core_EngineAudio.h"

#include "Engine/Audio/ad_AudioDevice.h"

namespace Core {

namespace {
Ad::AudioDevice* g_pAudioDevice = nullptr;
} // namespace

Ad::AudioDevice* GetEngineAudioDevice()
{
    return g_pAudioDevice;
}

void SetEngineAudioDevice(Ad::AudioDevice* device)
{
    g_pAudioDevice = device;
}

Ad::AudioPool* GetEngineAudioPool()
{
    return g_pAudioDevice ? g_pAudioDevice->GetPool() : nullptr;
}

} // namespace Core
