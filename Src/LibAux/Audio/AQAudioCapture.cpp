#include "LibAux/Audio/oal_AQAudioCapture.h"

#include "Tier0/Utils/util_Callback.h"

namespace OAL {

AQAudioCapture::~AQAudioCapture()
{
    for (Utils::CFuncPtrWrapper*& callback : m_pCallbacks)
        Utils::SafeRelease(callback);
}

u32 AQAudioCapture::OpenDevice()
{
    return RESULT_FAIL;
}

u32 AQAudioCapture::CloseDevice()
{
    for (Utils::CFuncPtrWrapper*& callback : m_pCallbacks)
        Utils::SafeRelease(callback);
    return RESULT_OK;
}

bool AQAudioCapture::IsOpen()
{
    return false;
}

u32 AQAudioCapture::GetState()
{
    return m_nState;
}

bool AQAudioCapture::Start(u32, bool)
{
    return false;
}

void AQAudioCapture::Stop() {}

void AQAudioCapture::Pause() {}

void AQAudioCapture::Reserved() {}

u32 AQAudioCapture::Save(const Utils::String&)
{
    return RESULT_FAIL;
}

Ad::AudioSource* AQAudioCapture::Load(const Utils::String&)
{
    return nullptr;
}

float AQAudioCapture::GetPitch()
{
    return m_fPitch;
}

void AQAudioCapture::SetPitch(float fPitch)
{
    m_fPitch = fPitch;
}

void AQAudioCapture::SetCallback(u32 nIndex, Utils::CFuncPtrWrapper* callback)
{
    if (nIndex >= 2) {
        Utils::SafeRelease(callback);
        return;
    }
    Utils::SafeRelease(m_pCallbacks[nIndex]);
    m_pCallbacks[nIndex] = callback;
}

} // namespace OAL
