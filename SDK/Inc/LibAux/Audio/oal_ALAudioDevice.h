#pragma once
// The audio device over OpenAL: the default output, its context, the audio
// thread that refills streams and the music and steps the music's fade every
// 33 ms, and the members the engine reaches through it (pool, music,
// listener, capture).
// One per process, made on first use.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Engine/Audio/ad_AudioDevice.h"
#include "LibAux/Audio/oal_ALAudioBGM.h"
#include "LibAux/Audio/oal_ALAudioListener.h"
#include "LibAux/Audio/oal_ALAudioPool.h"
#include "LibAux/Audio/oal_AQAudioCapture.h"

namespace Utils {
class Runnable;
}

namespace OAL {

class ALAudioDevice : public Ad::AudioDevice
{
public:
    // Milliseconds between two passes of the audio thread.
    static constexpr u32 THREAD_PASS_MS = 33;
    // Name of the audio thread as the system lists it.
    static const char* const THREAD_NAME;

    static ALAudioDevice* getInstance();

    // Probes the default output and opens it, then starts the audio thread: 0,
    // or 31 when no output is usable. While initialised it changes nothing and answers 0.
    u32 Initialize(Vfs::FileSystem* fileSystem, void* viewHandle) override;
    const std::vector<AudioDriverInfo>& GetDriverList() const override { return m_DriverList; }
    // Opens the listed output (record 0 for an index past the list), closing
    // the one open before: 0, or 31.
    u32 Open(u32 nDriverIndex) override;
    // Stops and joins the audio thread, clears the pool, lets go of the music's
    // players, shuts the resource manager down, closes the output and forgets
    // the driver list: 0.
    u32 Close() override;
    // Reaps finished one-shot sounds, then pumps the microphone capture.
    void Update() override;
    // A new OAL::ALAudioSource holding the caller's buffer reference; null for
    // a null buffer or when OpenAL gives no source (the reference is released).
    Ad::AudioSource* CreateSource(Ad::AudioBuffer* buffer, u32 nFlags) override;
    Ad::AudioListener* GetListener() override { return &m_Listener; }
    // A negative or non-finite volume counts as 0.
    void SetMasterVolume(float fVolume) override;
    Ad::AudioCapture* GetCapture() override { return &m_Capture; }
    Ad::AudioBGM* GetBGM() override { return &m_BGM; }
    Ad::AudioPool* GetPool() override { return &m_Pool; }
    // Pauses the music, suspends the context and deactivates the audio session.
    void Suspend() override;
    void Resume() override;
    // A negative or NaN value is refused (logged) and the last one kept.
    void SetDopplerFactor(float fFactor) override;
    float GetDopplerFactor() const override { return m_fDopplerFactor; }
    void SetDopplerVelocity(float fVelocity) override;
    float GetDopplerVelocity() const override { return m_fDopplerVelocity; }

private:
    friend class AudioDelegate;

    // Makes the singletons the audio thread uses first, so that they outlive the device.
    ALAudioDevice();
    // Stops the audio thread if it still runs; closes nothing else.
    ~ALAudioDevice() override;

    // Adds the default output's record to the driver list when it can be opened.
    void ProbeDefaultDevice();
    void CloseOutput();
    void StartThread();
    void StopThread();
    // The audio thread's body: refill the streams and the music, sleep, fade step, until stopped.
    u64 ThreadProc(u64, u64, u64);

    std::vector<AudioDriverInfo> m_DriverList;
    i32 m_nDriverIndex = 0;      // the record Open last used
    void* m_pDevice = nullptr;   // ALCdevice
    void* m_pContext = nullptr;  // ALCcontext
    AQAudioCapture m_Capture;
    bool m_bInterruptionEnded = false; // written by AudioDelegate only
    bool m_bBecameActive = false;      // written by AudioDelegate only
    bool m_bInitialized = false;       // Initialize answered 0 and Close has not run since
    Utils::Runnable* m_pThread = nullptr; // the audio thread's body while it runs
    std::thread m_Thread;
    std::atomic<bool> m_bStop{false};
    std::mutex m_WakeMutex;                 // guards the wait of the sleep between passes
    std::condition_variable m_Wake;         // cuts that sleep short when Close stops the thread
    float m_fDopplerFactor = 1.0f;
    float m_fDopplerVelocity = 1.0f;
    ALAudioBGM m_BGM;
    ALAudioListener m_Listener;
    ALAudioPool m_Pool;
};

// The device as the engine root holds it.
Ad::AudioDevice* GetAudioDevice();

} // namespace OAL
