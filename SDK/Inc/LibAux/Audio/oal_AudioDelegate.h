#pragma once
// Suspends the audio device when an audio interruption begins and resumes it
// once the interruption has ended and the application has become active
// again, in either order. One shared instance, made by the device's first
// Initialize and kept for the rest of the run.
#include "LibAux/Audio/oal_AudioSession.h"

namespace OAL {

class AudioDelegate : public AudioSession::Observer
{
public:
    // Makes the shared instance and registers it with the audio session on the first call.
    static AudioDelegate* sharedInstance();
    // Unregisters and frees the shared instance.
    static void destroyInstance();

    void initNotifiers();
    void removeNotifiers();
    // Began (1): suspend. Ended (0): resume once the application is active too.
    // Any other type changes nothing.
    void handleInterruption(u32 nType);
    // Resumes once the interruption has ended too.
    void handleBecomeActive();

    void OnInterruption(u32 nType) override { handleInterruption(nType); }
    void OnBecameActive() override { handleBecomeActive(); }

private:
    AudioDelegate() = default;

    static AudioDelegate* s_pShared;
};

} // namespace OAL
