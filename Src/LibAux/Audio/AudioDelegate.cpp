#include "LibAux/Audio/oal_AudioDelegate.h"

#include "LibAux/Audio/oal_ALAudioDevice.h"
#include "Tier0/Utils/util_Debug.h"

namespace OAL {

AudioDelegate* AudioDelegate::s_pShared = nullptr;

AudioDelegate* AudioDelegate::sharedInstance()
{
    if (!s_pShared) {
        s_pShared = new AudioDelegate;
        s_pShared->initNotifiers();
    }
    return s_pShared;
}

void AudioDelegate::destroyInstance()
{
    if (!s_pShared)
        return;
    s_pShared->removeNotifiers();
    delete s_pShared;
    s_pShared = nullptr;
}

void AudioDelegate::initNotifiers()
{
    AudioSession::getInstance()->AddObserver(this);
}

void AudioDelegate::removeNotifiers()
{
    AudioSession::getInstance()->RemoveObserver(this);
}

void AudioDelegate::handleInterruption(u32 nType)
{
    ALAudioDevice* const device = ALAudioDevice::getInstance();
    if (nType == AudioSession::INTERRUPTION_BEGAN) {
        Utils::Log("beginInterruption");
        device->Suspend();
        device->m_bBecameActive = false;
    } else if (nType == AudioSession::INTERRUPTION_ENDED) {
        Utils::Log("endInterruption");
        device->m_bInterruptionEnded = true;
        if (device->m_bBecameActive) {
            device->Resume();
            device->m_bInterruptionEnded = false;
            device->m_bBecameActive = false;
        }
    }
}

void AudioDelegate::handleBecomeActive()
{
    ALAudioDevice* const device = ALAudioDevice::getInstance();
    Utils::Log("handleBecomeActive");
    device->m_bBecameActive = true;
    if (device->m_bInterruptionEnded) {
        device->Resume();
        device->m_bInterruptionEnded = false;
        device->m_bBecameActive = false;
    }
}

} // namespace OAL
