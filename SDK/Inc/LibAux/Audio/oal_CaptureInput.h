#pragma once
// One microphone input as the capture queue reads it: opened in a recording
// format, started and paused, and read without blocking on the main thread.
// The real one is SDL's audio capture; tests feed a file through one of
// their own.
#include <functional>
#include <memory>

#include "LibAux/Audio/oal_CaptureFormat.h"

namespace OAL {

class CaptureInput
{
public:
    // Makes the input a new recording reads from; null when there is none.
    typedef std::function<std::unique_ptr<CaptureInput>()> Factory;

    virtual ~CaptureInput() = default;

    // Opens the default microphone in the format (converted if the hardware
    // differs); false (logged) when it cannot. Opened inputs deliver nothing
    // until started.
    virtual bool Open(const CaptureFormat& format) = 0;
    // Starts or resumes the delivery; false when it cannot.
    virtual bool Start() = 0;
    // Stops the delivery; what the microphone hears meanwhile is lost.
    virtual bool Pause() = 0;
    // Copies at most nMaxBytes captured bytes, oldest first, without waiting;
    // answers how many were copied.
    virtual u32 Dequeue(void* pData, u32 nMaxBytes) = 0;
};

} // namespace OAL
