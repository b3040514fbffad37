#pragma once
// The microphone through SDL2's audio capture: the default capture device,
// opened without a callback, so SDL queues what it records on its own thread
// and Dequeue takes it on the main thread. SDL converts whatever the
// hardware gives into the format asked for.
#include "LibAux/Audio/oal_CaptureInput.h"

namespace OAL {

class SDLCaptureInput : public CaptureInput
{
public:
    SDLCaptureInput() = default;
    // Closes the device and lets go of SDL's audio subsystem.
    ~SDLCaptureInput() override;
    SDLCaptureInput(const SDLCaptureInput&) = delete;
    SDLCaptureInput& operator=(const SDLCaptureInput&) = delete;

    // 8-bit (unsigned) or 16-bit (signed little-endian) PCM only.
    bool Open(const CaptureFormat& format) override;
    bool Start() override;
    bool Pause() override;
    u32 Dequeue(void* pData, u32 nMaxBytes) override;

    // The factory the capture uses unless told otherwise.
    static std::unique_ptr<CaptureInput> Create();

private:
    void Close();

    u32 m_nDevice = 0;          // SDL_AudioDeviceID; 0 while closed
    bool m_bSubsystem = false;  // this input holds a reference on SDL's audio subsystem
};

} // namespace OAL
