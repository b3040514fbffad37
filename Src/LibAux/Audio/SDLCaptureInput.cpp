#include "LibAux/Audio/oal_SDLCaptureInput.h"

#include <SDL.h>

#include "Tier0/Utils/util_Debug.h"

namespace OAL {

namespace {

// Frames SDL gathers per read of the hardware: about 90 ms at 11025 Hz.
const Uint16 SDL_CAPTURE_FRAMES = 1024;

} // namespace

std::unique_ptr<CaptureInput> SDLCaptureInput::Create()
{
    return std::unique_ptr<CaptureInput>(new SDLCaptureInput);
}

SDLCaptureInput::~SDLCaptureInput()
{
    Close();
}

bool SDLCaptureInput::Open(const CaptureFormat& format)
{
    Close();
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    if (format.m_nBitsPerChannel == 16)
        wanted.format = AUDIO_S16LSB;
    else if (format.m_nBitsPerChannel == 8)
        wanted.format = AUDIO_U8;
    const bool bUsable = wanted.format != 0 && format.m_nChannelsPerFrame >= 1 && format.m_nChannelsPerFrame <= 8 &&
                         format.m_fSampleRate >= 1.0 && format.m_fSampleRate <= 384000.0;
    if (!bUsable) {
        Utils::LogError("SDLCaptureInput: no capture in %u bits, %u channels at %g Hz.", format.m_nBitsPerChannel,
                        format.m_nChannelsPerFrame, format.m_fSampleRate);
        return false;
    }
    wanted.freq = int(format.m_fSampleRate);
    wanted.channels = Uint8(format.m_nChannelsPerFrame);
    wanted.samples = SDL_CAPTURE_FRAMES;
    wanted.callback = nullptr;

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Utils::LogError("SDLCaptureInput: SDL audio does not start: %s", SDL_GetError());
        return false;
    }
    m_bSubsystem = true;
    SDL_AudioSpec obtained;
    // No changes allowed: SDL converts the hardware's format into the one asked for.
    m_nDevice = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
    if (m_nDevice == 0) {
        Utils::LogError("SDLCaptureInput: no microphone: %s", SDL_GetError());
        Close();
        return false;
    }
    return true;
}

void SDLCaptureInput::Close()
{
    if (m_nDevice != 0) {
        SDL_CloseAudioDevice(m_nDevice);
        m_nDevice = 0;
    }
    if (m_bSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_bSubsystem = false;
    }
}

bool SDLCaptureInput::Start()
{
    if (m_nDevice == 0)
        return false;
    SDL_PauseAudioDevice(m_nDevice, 0);
    return true;
}

bool SDLCaptureInput::Pause()
{
    if (m_nDevice == 0)
        return false;
    SDL_PauseAudioDevice(m_nDevice, 1);
    return true;
}

u32 SDLCaptureInput::Dequeue(void* pData, u32 nMaxBytes)
{
    if (m_nDevice == 0 || nMaxBytes == 0)
        return 0;
    return SDL_DequeueAudio(m_nDevice, pData, nMaxBytes);
}

} // namespace OAL
