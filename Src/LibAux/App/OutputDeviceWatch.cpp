#include "LibAux/App/aux_OutputDeviceWatch.h"

#include <SDL.h>

#include "LibAux/App/aux_Application.h"
#include "LibAux/App/aux_Runnable.h"
#include "LibAux/Audio/oal_AudioSession.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

bool IsApplicationActive()
{
    const Runnable* const runnable = Application::getInstance()->GetRunnable();
    return runnable && runnable->m_bActive != 0;
}

} // namespace

OutputDeviceWatch* OutputDeviceWatch::getInstance()
{
    static OutputDeviceWatch s_Watch;
    return &s_Watch;
}

bool OutputDeviceWatch::Start()
{
    if (m_bStarted)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Utils::LogError("OutputDeviceWatch: SDL audio does not start (%s); audio devices are not watched.",
                        SDL_GetError());
        return false;
    }
    m_bStarted = true;
    return true;
}

void OutputDeviceWatch::Stop()
{
    if (m_bStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_bStarted = false;
    m_bLost = false;
}

bool OutputDeviceWatch::HandleEvent(const SDL_Event& event)
{
    if (event.type != SDL_AUDIODEVICEREMOVED && event.type != SDL_AUDIODEVICEADDED)
        return false;
    if (event.adevice.iscapture)
        return false;
    OAL::AudioSession* const session = OAL::AudioSession::getInstance();
    if (event.type == SDL_AUDIODEVICEREMOVED) {
        if (m_bLost)
            return true;
        m_bLost = true;
        Utils::Log("OutputDeviceWatch: an audio output device was removed; sound is suspended.");
        session->PostInterruption(OAL::AudioSession::INTERRUPTION_BEGAN);
        return true;
    }
    // SDL reports every device there is as added when it starts: only a
    // return after a loss ends anything.
    if (!m_bLost)
        return true;
    m_bLost = false;
    Utils::Log("OutputDeviceWatch: an audio output device was added; sound comes back.");
    session->PostInterruption(OAL::AudioSession::INTERRUPTION_ENDED);
    if (IsApplicationActive())
        session->PostBecameActive();
    return true;
}

} // namespace Aux
