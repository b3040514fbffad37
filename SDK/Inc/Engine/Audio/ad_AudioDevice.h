#pragma once
// The engine's audio device as the engine core reaches it: the owner of the
// sound-effect pool. The platform layer implements it (OpenAL); the engine
// root holds it, or none when audio is off.
namespace Ad {

class AudioPool;

class AudioDevice
{
public:
    virtual ~AudioDevice() = default;

    // The device's pool; valid from construction on.
    virtual AudioPool* GetPool() = 0;
};

} // namespace Ad
