#pragma once
// The engine's audio device: the single entry to sound. It owns the
// sound-effect pool, the background music, the listener, the microphone
// capture and the resource manager every audio buffer is made in. The
// platform layer implements it (OpenAL); the engine root holds it, or none
// when audio is off, calls Initialize at start-up, Update once a frame and
// Close at shutdown.
#include <atomic>
#include <vector>

#include "Tier0/Base/base_EventListener.h"
#include "Tier0/Resource/base_ResourceManager.h"
#include "Tier0/Utils/util_String.h"

namespace Vfs {
class FileSystem;
}

namespace Ad {

class AudioPool;
class AudioBGM;
class AudioSource;
class AudioBuffer;
class AudioListener;
class AudioCapture;

class AudioDevice : public Base::EventListener
{
public:
    // One output device found at start-up.
    struct AudioDriverInfo
    {
        Utils::String m_strName; // the ALC device specifier
        i32 m_nMajorVersion = 0; // ALC_MAJOR_VERSION
        i32 m_nMinorVersion = 0; // ALC_MINOR_VERSION
        i32 m_nMaxChannels = 0;  // always 256
        u32 m_nCapsFlags = 0;    // one bit per extension found while probing
    };

    // Capability bits of AudioDriverInfo::m_nCapsFlags.
    enum : u32
    {
        CAPS_CAPTURE = 0x1,            // "ALC_EXT_CAPTURE"
        CAPS_EFX = 0x2,                // "ALC_EXT_EFX"
        CAPS_OFFSET = 0x4,             // "AL_EXT_OFFSET"
        CAPS_LINEAR_DISTANCE = 0x8,    // "AL_EXT_LINEAR_DISTANCE"
        CAPS_EXPONENT_DISTANCE = 0x10, // "AL_EXT_EXPONENT_DISTANCE"
        CAPS_EAX2 = 0x20,              // "EAX2.0"
        CAPS_EAX3 = 0x40,              // "EAX3.0"
        CAPS_EAX4 = 0x80,              // "EAX4.0"
        CAPS_EAX5 = 0x100,             // "EAX5.0"
        CAPS_EAX_RAM = 0x200,          // "EAX-RAM"
    };

    AudioDevice() = default;
    // Destroys the resource manager; the listener part then leaves every dispatcher.
    ~AudioDevice() override = default;

    // Every event is ignored; the root registers the device with its render context.
    void OnEvent(Base::EventArgs*) override {}

    // Opens the default output device and starts the audio thread: 0, or 31
    // when no device is usable. The handle is the render context's; unused.
    virtual u32 Initialize(Vfs::FileSystem* fileSystem, void* viewHandle) = 0;
    virtual const std::vector<AudioDriverInfo>& GetDriverList() const = 0;
    // Opens the listed driver (record 0 when the index is past the list): 0 or 31.
    virtual u32 Open(u32 nDriverIndex) = 0;
    // Stops the audio thread, clears the pool and closes the device: 0.
    virtual u32 Close() = 0;
    // Once a frame, before input dispatch: reaps finished one-shot sounds.
    virtual void Update() {}
    // A new source on the buffer (the caller's buffer reference is taken over),
    // holding one reference; null for a null buffer.
    virtual AudioSource* CreateSource(AudioBuffer* buffer, u32 nFlags) = 0;
    virtual AudioListener* GetListener() = 0;
    // Gain of every playback = master volume x the sound's own volume.
    virtual void SetMasterVolume(float fVolume) = 0;
    virtual AudioCapture* GetCapture() = 0;
    virtual AudioBGM* GetBGM() = 0;
    // The device's pool; valid from construction on.
    virtual AudioPool* GetPool() = 0;
    // An audio interruption began / ended and the application is active again.
    virtual void Suspend() {}
    virtual void Resume() {}
    virtual void SetDopplerFactor(float fFactor) = 0;
    virtual float GetDopplerFactor() const = 0;
    virtual void SetDopplerVelocity(float fVelocity) = 0;
    virtual float GetDopplerVelocity() const = 0;

    bool IsDisabled() const { return m_bDisabled; }
    float GetMasterVolume() const { return m_fMasterVolume.load(std::memory_order_relaxed); }
    Base::BaseResourceManager& GetResourceManager() { return m_ResourceManager; }

protected:
    bool m_bDisabled = false;     // no operation sets it; playback refuses to start while set
    // Set by SetMasterVolume on the main thread, read by the audio thread's fades.
    std::atomic<float> m_fMasterVolume{1.0f};
    Base::BaseResourceManager m_ResourceManager; // every audio buffer is made here
};

} // namespace Ad
