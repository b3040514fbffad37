#pragma once
// The engine's audio-device slot: the device the engine plays sounds through,
// or none when audio is off. Set once at start-up, cleared at shutdown.
namespace Ad {
class AudioDevice;
class AudioPool;
} // namespace Ad

namespace Core {

Ad::AudioDevice* GetEngineAudioDevice();
// Not owned; null for none.
void SetEngineAudioDevice(Ad::AudioDevice* device);
// The pool of the engine's audio device, or null without a device.
Ad::AudioPool* GetEngineAudioPool();

} // namespace Core
