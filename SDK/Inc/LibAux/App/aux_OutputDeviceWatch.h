#pragma once
// The machine's audio output going and coming back, as SDL reports it, turned
// into the audio interruption the audio device answers (OAL::AudioDelegate):
// the removal of an output device begins one, so the device suspends; the
// addition of one after that ends it. The application stays active through
// both, so an addition while it is active also reports the activation the
// interruption's end waits for, and sound resumes at once; one while it is
// inactive resumes at its next activation. Capture devices are not watched.
// Main thread only.
union SDL_Event;

namespace Aux {

class OutputDeviceWatch
{
public:
    static OutputDeviceWatch* getInstance();

    // Starts SDL's audio subsystem, whose events these are (SDL reports the
    // devices there are as added): false (logged) when it does not start.
    bool Start();
    // Stops it again and forgets a loss.
    void Stop();

    // An output device's removal or addition: true when the event was one.
    bool HandleEvent(const SDL_Event& event);
    // An output device went and none has come back since.
    bool IsOutputLost() const { return m_bLost; }

private:
    OutputDeviceWatch() = default;

    bool m_bStarted = false;
    bool m_bLost = false;
};

} // namespace Aux
