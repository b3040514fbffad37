#include "LibAux/Audio/oal_ALAudioBGM.h"

#include "LibAux/Audio/oal_ALAudioDevice.h"

namespace OAL {

u32 ALAudioBGM::Play(const Utils::String&)
{
    return RESULT_FAIL;
}

u32 ALAudioBGM::PickFromLibrary()
{
    return RESULT_FAIL;
}

u32 ALAudioBGM::Resume()
{
    return ALAudioDevice::getInstance()->IsDisabled() ? RESULT_FAIL : RESULT_OK;
}

u32 ALAudioBGM::Pause()
{
    return RESULT_OK;
}

u32 ALAudioBGM::Stop()
{
    return RESULT_OK;
}

u32 ALAudioBGM::CrossFade(const Utils::String&, float)
{
    return RESULT_FAIL;
}

void ALAudioBGM::SetLoop(bool bLoop)
{
    m_bLoop = bLoop;
}

// Without a player the music volume keeps its value.
void ALAudioBGM::SetVolume(float) {}

double ALAudioBGM::GetCurrentTime()
{
    return 0.0;
}

double ALAudioBGM::GetDuration()
{
    return 0.0;
}

void ALAudioBGM::SetCurrentTime() {}

void ALAudioBGM::UpdateFade() {}

void ALAudioBGM::OnSuspend() {}

void ALAudioBGM::OnResume() {}

} // namespace OAL
